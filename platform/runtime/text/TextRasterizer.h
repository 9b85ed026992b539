// Text for the window: shaped with HarfBuzz, rendered with SDL_ttf from
// Debian's Noto fonts, cached by text, size and colour.
//
// A text is split into runs by script (Devanagari against Latin, Cyrillic and
// the rest), each run shaped with a font that covers it, and the runs are
// composed into one bitmap. Construction fails with a clear message when a
// font file is missing or HarfBuzz shaping is not available.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sp::runtime {

// Straight (not premultiplied) RGBA, rows top to bottom.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

class TextRasterizer {
 public:
  // Throws std::runtime_error naming the missing font file or library feature.
  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // White text on transparent, `pixelSize` high; the caller tints it. The
  // reference stays valid until the cache is cleared (clear() or when it
  // passes its size budget at the start of a later call).
  const Bitmap& render(std::string_view utf8, int pixelSize);
  // Whether the loaded fonts have a glyph for every character of the text.
  bool covers(std::string_view utf8) const;
  void clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sp::runtime
