// Interface pictures painted ahead of their first draw, off the GL thread:
// the start paints the home screen's while the window opens, and the
// renderer uploads them (GameRenderer::adoptPictures) instead of painting
// them on its first frame.
//
//   PaintedPictures ahead = paintPicturesOf(list);   // any thread
//   renderer.adoptPictures(std::move(ahead));        // the GL thread, before drawing `list`
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/text/TextRasterizer.h"
#include "platform/runtime/ui/UiDrawList.h"

namespace sp::runtime {

struct PaintedPicture {
  std::string name;
  int size = 0;
  bool known = false;  // PicturePainter knows the name; `bitmap` is empty when not
  Bitmap bitmap;
};
using PaintedPictures = std::vector<PaintedPicture>;

// The square size a picture drawn on `rect` is painted at: the power of two
// from 32 to 256 nearest above the rectangle's larger side.
int pictureSize(const Rect& rect);

// Every picture the list shows, once each, at the size it is drawn at.
PaintedPictures paintPicturesOf(const UiDrawList& list);

}  // namespace sp::runtime
