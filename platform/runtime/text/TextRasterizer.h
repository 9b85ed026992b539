// Text for the window: shaped with HarfBuzz, rendered with SDL_ttf from
// Debian's Noto fonts, cached by text and size.
//
// A text is split into runs by script (TextRuns.h: Devanagari against Latin,
// Cyrillic and the rest), each run is shaped and rendered whole with the font
// that covers its script, and the runs are placed side by side on one
// baseline in one bitmap. Texts of one size share the line height and the
// baseline whatever their script, so labels next to each other line up.
//
//   TextRasterizer text;                       // throws if a font or HarfBuzz is missing
//   const Bitmap& b = text.render("लेवल - 3", 40);
//   ... upload b.rgba keyed by b.id, draw, tinted ...
//   text.trim();                               // once a frame, after drawing
//
// Limits: one line (control characters are dropped), left to right only, no
// kerning across a script change. Invalid UTF-8 is drawn with U+FFFD.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/text/FontLibrary.h"

namespace sp::runtime {

// Straight (not premultiplied) RGBA, rows top to bottom.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  uint64_t id = 0;  // unique per rendered bitmap, never reused; keys the renderer's textures
};

class TextRasterizer {
 public:
  // Throws std::runtime_error naming the missing font file or library feature.
  explicit TextRasterizer(const TextFonts& fonts = {});
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // White text on transparent. `pixelSize` is the font size (the em) in pixels,
  // 1 to kMaxPixelSize, else std::invalid_argument; the bitmap is one line
  // high, which is more. An empty text gives a bitmap of width 0. The
  // reference stays valid until clear(), or a trim() that finds it unused.
  const Bitmap& render(std::string_view utf8, int pixelSize);
  // Whether the loaded fonts have a glyph for every character of the text;
  // false for invalid UTF-8.
  bool covers(std::string_view utf8) const;
  // Between frames: drops a bitmap rendered in one frame only once a frame
  // goes by without it (a clock's texts never come back, and would fill the
  // budget), a bitmap not rendered for kLifetimeTrims trims (a speed readout
  // draws each value for a few frames: over a drive they would fill the
  // budget), and once the cache is past its budget, every bitmap not
  // rendered since the previous trim.
  void trim();
  void clear();

  static constexpr int kMaxPixelSize = 1024;
  // Two seconds of frames: a screen shown again that soon finds its texts still rendered.
  static constexpr int kLifetimeTrims = 120;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sp::runtime
