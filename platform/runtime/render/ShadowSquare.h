// Where the sun's cached shadow map lies, and when it has to move.
//
// The map and the sun stand still, so what the map casts is drawn into the
// sun's depth once for a square round the car and kept; only the cars are
// drawn again each frame. The square moves when the place the view wants
// shadowed (a little ahead of the eye) strays from its centre: past a third
// of its half side the next square is drawn over a few frames while this one
// still covers the view, past two thirds (a jump: a retry, a rescue, the
// first frame) at once. A new centre snaps to a grid of about a sixth of the
// half side, in whole texels, so every square's texels lie on one grid and
// the edges of the shadows stay where they were when the square moves.
//
// Positions are across the sun's beam, in the light's view (metres).
//
//   ShadowSquare square(quality.shadowRange, quality.shadowMapSize);
//   ShadowSquare::Plan plan = square.plan(drawnCentre, wantedInLight);
#pragma once

#include <optional>

namespace sp::runtime {

struct LightPoint {
  float x = 0, y = 0;
  friend bool operator==(LightPoint, LightPoint) = default;
};

class ShadowSquare {
 public:
  enum class Move {
    Stay,    // the drawn square covers the view
    Spread,  // draw the next one over the coming frames
    AtOnce,  // the drawn one no longer covers the view: draw the next now
  };
  struct Plan {
    Move move;
    LightPoint centre;  // the next square's; the drawn one's when staying
  };

  // `halfSide` in metres, `texels` across the whole side.
  ShadowSquare(float halfSide, int texels);

  // What to do for a view wanting its shadows round `wanted`, with the square
  // drawn round `drawn` (none yet: draw at once).
  Plan plan(std::optional<LightPoint> drawn, LightPoint wanted) const;

  float texel() const { return texel_; }
  float step() const { return step_; }  // the grid the centres snap to
  // How far ahead of the eye, along the view on the ground, the wanted place lies.
  float lead() const { return halfSide_ / 4; }

 private:
  LightPoint snapped(LightPoint p) const;

  float halfSide_, texel_, step_;
};

}  // namespace sp::runtime
