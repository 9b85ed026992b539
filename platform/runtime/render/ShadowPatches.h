// What the movers cover of the sun's drawn square, kept while they stand on
// it. The world reads the drawn square itself, so the movers are drawn into
// it; the texels under each mover's rectangle are copied out first, and put
// back the next frame before the movers are drawn where they are then, so a
// mover leaves no trace when it goes. One store holds all of them, rows of
// rectangles as wide as the square; it grows when they need more room and
// is otherwise kept, so no frame makes a texture.
//
// Every rectangle is saved before any mover is drawn, so where two overlap
// both keep the bare map. Copies are whole-texel blits, with the scissor
// test off (GL clips blits to it).
//
//   patches.putBack(square);      // last frame's movers gone
//   patches.save(square, rects);  // where the movers will be drawn
//   ... draw the movers into the square, each clipped to its rectangle
//   patches.drop();               // the square was drawn afresh: no movers on it
#pragma once

#include <vector>

#include "platform/runtime/render/ShadowMap.h"

namespace sp::runtime {

// Texels [x0, x1) x [y0, y1) of a depth texture.
struct TexelRect {
  int x0, y0, x1, y1;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

class ShadowPatches {
 public:
  // Keeps what `square` holds in each of `rects`, in place of anything kept before.
  void save(const ShadowMap& square, const std::vector<TexelRect>& rects);
  // Copies the kept texels back where they came from in `square`, then forgets them.
  void putBack(const ShadowMap& square);
  void drop() { kept_.clear(); }

 private:
  struct Kept {
    TexelRect from;
    int x, y;  // its lower left corner in the store
  };

  std::vector<Kept> kept_;
  ShadowMap store_;
};

}  // namespace sp::runtime
