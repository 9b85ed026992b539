// What the screen elements look like this frame, in window pixels: the
// interface between the UI layer (which lays out and styles the loaded
// scenes' labels, images, buttons and toggles) and the renderer (which only
// draws quads in order).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/runtime/text/TextRasterizer.h"

namespace sp::runtime {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // window pixels, origin top-left
};

struct UiQuad {
  Rect rect;
  Color color;             // multiplies the texture; a plain quad when nothing is textured
  std::string picture;     // a picture by name, drawn procedurally by the renderer; or empty
  const Bitmap* text = nullptr;  // a rendered text (owned by the TextRasterizer's cache)
  uint64_t textKey = 0;    // stable id of that bitmap, for the renderer's texture cache
  float cornerRadius = 0;  // pixels; rounded panels and buttons
};

// Back to front.
struct UiDrawList {
  std::vector<UiQuad> quads;
  void clear() { quads.clear(); }
};

}  // namespace sp::runtime
