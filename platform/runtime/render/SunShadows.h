// The sun's shadow map, kept from frame to frame: the map's casters are drawn
// once for a square round the car (ShadowSquare.h says where it lies and when
// it moves), only the things that move are drawn each frame.
//
// Two depth maps of one size: the drawn square, which the world reads, and
// the next square, drawn a strip a frame while the car nears the drawn one's
// edge, so no frame pays for a whole square; it takes over at the start of
// the frame after its last strip. The movers are drawn into the drawn square,
// each clipped to the rectangle it covers, over the map's casters; what they
// cover is kept aside first (ShadowPatches.h) and put back the next frame,
// so a mover leaves no trace when it goes.
//
// Nothing is drawn into a square's outermost ring of texels: a read off the
// square, clamped to its edge, finds sunlight there, so the world's shaders
// need not test whether a pixel lies on the square.
//
// On a software rasteriser a copy from a texture that a pending draw still
// writes waits for that draw, so each frame copies before it draws anything.
//
//   SunShadows sun;
//   const Mat4& lightViewProj = sun.update(size, range, smooth, sunDir, wanted, casters);
//   the world reads sun.texture() through lightViewProj
//   sun.forget();  // a new map: everything drawn again
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/runtime/render/Bounds.h"
#include "platform/runtime/render/Mat4.h"
#include "platform/runtime/render/ShadowMap.h"
#include "platform/runtime/render/ShadowPatches.h"
#include "platform/runtime/render/ShadowSquare.h"

namespace sp::runtime {

class SunShadows {
 public:
  struct Casters {
    // Draws the map's casters into the bound depth target through this projection.
    std::function<void(const Mat4& lightViewProj)> map;
    std::vector<Bounds> movers;  // in the world: the cars and the like
    std::function<void(size_t mover, const Mat4& lightViewProj)> drawMover;
  };
  // The frames a new square is spread over.
  static constexpr int kStrips = 6;

  SunShadows();
  // Brings the map the world reads up to date for a view wanting its shadows
  // round `wanted` (on the ground), with the sun towards `sunDir`; returns
  // the projection the world reads it through. `size` texels a side over
  // twice `halfSide` metres; `smooth` filters its reads. Leaves its own
  // framebuffer bound.
  const Mat4& update(int size, float halfSide, bool smooth, Vec3 sunDir, Vec3 wanted,
                     const Casters& casters);
  // The map or its look changed: the next update draws everything afresh.
  void forget();
  // Of the kept squares, drawn by the last update: none, a strip, or all kStrips at once.
  int stripsDrawn() const { return stripsDrawn_; }
  GLuint texture() const { return squares_[drawnIndex_].texture(); }
  int size() const { return squares_[drawnIndex_].size(); }

 private:
  struct Square {
    LightPoint centre;
    Mat4 lightViewProj;
  };
  Square squareAt(LightPoint centre, float depth) const;
  void drawStrip(ShadowMap& into, const Square& square, int strip, int strips,
                 const Casters& casters) const;
  std::optional<TexelRect> coverage(const Bounds& mover, const Mat4& lightViewProj) const;
  ShadowMap& drawn() { return squares_[drawnIndex_]; }
  ShadowMap& next() { return squares_[1 - drawnIndex_]; }

  ShadowMap squares_[2];
  int drawnIndex_ = 0;
  std::optional<Square> drawnSquare_, nextSquare_;
  int stripsDrawn_ = 0;
  int nextStrips_ = 0;     // of the next square, drawn so far
  ShadowPatches patches_;  // what the movers cover of the drawn square
  // This frame's rectangles: by mover (none where it casts off the square),
  // and the ones it covers; kept for their capacity, as update runs every frame.
  std::vector<std::optional<TexelRect>> rects_;
  std::vector<TexelRect> covered_;
  // What the squares were drawn for; any change draws afresh.
  int size_ = 0;
  float halfSide_ = 0;
  Vec3 sunDir_;
  Mat4 lightView_;
};

}  // namespace sp::runtime
