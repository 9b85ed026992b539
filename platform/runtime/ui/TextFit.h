// How a label's text fits its rectangle: at its own size on one line when it
// can, else wrapped at spaces when two or more lines fit the height, else at
// a smaller size, down to half its own; a text that fits nowhere is drawn at
// that smallest size, as much of it as the rectangle shows.
//
// The window draws every label this way, and the checks that every text of
// every language fits its label ask the same question, measured with the
// same rasteriser, so what the checks pass is what players see.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/text/TextRasterizer.h"

namespace sp::runtime {

struct FittedText {
  int pixelSize = 0;
  std::vector<std::string> lines;
  bool fits = false;  // every line within the width; wrapped lines also within the height
};

// `pixelSize` is the label's font size in window pixels (1 to
// TextRasterizer::kMaxPixelSize), `width` and `height` its rectangle's.
FittedText fitText(TextRasterizer& text, const std::string& s, int pixelSize, float width,
                   float height);

}  // namespace sp::runtime
