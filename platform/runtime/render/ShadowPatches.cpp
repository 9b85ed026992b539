/*
 * Packs rectangles of a shadow map's depth into a store and later copies them back, with kept_ as
 * the link: save() fills it, putBack() replays and empties it.
 */
#include "platform/runtime/render/ShadowPatches.h"

#include <algorithm>

namespace sp::runtime {

using namespace sp::gl;

namespace {
// GL blits depth only with GL_NEAREST and between matching depth formats.
void blit(GLuint from, TexelRect r, GLuint into, int x, int y) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, x, y, x + r.width(), y + r.height(),
                    GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}
}  // namespace

void ShadowPatches::save(const ShadowMap& square, const std::vector<TexelRect>& rects) {
  kept_.clear();
  // Rows as wide as the square: a rectangle is never wider.
  int x = 0, y = 0, rowHeight = 0, width = 0;
  for (const TexelRect& r : rects) {
    // On a 1024 square, widths 600 and 500 cannot share a row, so the second starts at x = 0 above
    // the first.
    if (x + r.width() > square.size()) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    kept_.push_back({r, x, y});
    x += r.width();
    rowHeight = std::max(rowHeight, r.height());
    width = std::max(width, x);
  }
  if (kept_.empty()) return;
  // Comes before the first copy, since growing the store loses its texels.
  store_.reserve(width, y + rowHeight);
  for (const Kept& k : kept_) blit(square.framebuffer(), k.from, store_.framebuffer(), k.x, k.y);
}

void ShadowPatches::putBack(const ShadowMap& square) {
  for (const Kept& k : kept_)
    blit(store_.framebuffer(), {k.x, k.y, k.x + k.from.width(), k.y + k.from.height()},
         square.framebuffer(), k.from.x0, k.from.y0);
  kept_.clear();
}

}  // namespace sp::runtime
