// The font files of the game's text, and one SDL_ttf font per file and size.
//
// Each file is read into memory once; every pixel size opens its own TTF_Font
// from that memory (SDL_ttf fixes the size at opening), left to right, with
// HarfBuzz doing the shaping. Latin and Cyrillic come from one file,
// Devanagari from another.
//
// Opening checks what the game cannot do without and throws
// std::runtime_error naming it: no installed font for a script (and the
// package that has one), a font file that is missing or unreadable, and
// an SDL_ttf built without HarfBuzz (it would draw Devanagari unshaped, with
// broken conjuncts and vowel signs in the wrong place).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/text/TextRuns.h"

typedef struct _TTF_Font TTF_Font;  // as SDL_ttf.h declares it

namespace sp::runtime {

struct FontWanted;

// The font files; an empty path is found through fontconfig (FontFinder.h):
// Noto Sans Bold for Latin and Cyrillic, Noto Sans Devanagari Bold.
struct TextFonts {
  std::string latin;  // and Cyrillic
  std::string devanagari;
};

class FontLibrary {
 public:
  explicit FontLibrary(const TextFonts& files);

  // The font that draws `script` at `pixelSize`, set up to shape that script.
  TTF_Font* font(Script script, int pixelSize);
  // Glyph coverage does not depend on the size.
  bool hasGlyph(Script script, char32_t c) const;
  // The line every text of that size shares: the tallest ascent and descent of the files.
  int lineAscent(int pixelSize);
  int lineHeight(int pixelSize);

 private:
  struct File {
    std::string path;
    std::vector<uint8_t> bytes;
  };
  // SDL_ttf's reference count, held for as long as fonts are open.
  struct Session {
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
  };
  struct Closer {
    void operator()(TTF_Font* font) const;
  };
  static File load(const std::string& path, const FontWanted& wanted);
  static int fileOf(Script script) { return script == Script::Devanagari ? 1 : 0; }
  TTF_Font* open(int file, int pixelSize);

  // Declared in the order they must outlive each other: fonts read the files' bytes.
  Session session_;
  File files_[2];
  std::map<std::pair<int, int>, std::unique_ptr<TTF_Font, Closer>> fonts_;  // (file, size)
  TTF_Font* probe_[2] = {nullptr, nullptr};                                 // for glyph coverage
};

}  // namespace sp::runtime
