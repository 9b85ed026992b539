/*
 * Picks out the pictures a draw list needs and paints each pair of name and size once; a name the
 * painter refuses stays in the result, marked unknown.
 */
#include "platform/runtime/render/PaintedPictures.h"

#include <algorithm>

#include "platform/runtime/render/PicturePainter.h"

namespace sp::runtime {

int pictureSize(const Rect& rect) {
  // Drops the fraction: a side of 64.9 wants 64 and gets 64, and 300 stops at 256.
  int want = static_cast<int>(std::max(rect.width, rect.height));
  int size = 32;
  while (size < want && size < 256) size *= 2;
  return size;
}

PaintedPictures paintPicturesOf(const UiDrawList& list) {
  PaintedPictures painted;
  for (const UiQuad& q : list.quads) {
    if (q.text || q.picture.empty()) continue;
    int size = pictureSize(q.rect);
    bool seen = std::any_of(painted.begin(), painted.end(), [&](const PaintedPicture& p) {
      return p.size == size && p.name == q.picture;
    });
    if (seen) continue;
    PaintedPicture& p = painted.emplace_back();
    p.name = q.picture;
    p.size = size;
    p.known = PicturePainter::paint(q.picture, size, p.bitmap);
  }
  return painted;
}

}  // namespace sp::runtime
