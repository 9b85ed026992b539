// The font files of the game's text, and one SDL_ttf font per file and size.
//
// Each file is read into memory once; every pixel size opens its own TTF_Font
// from that memory, left to right, with HarfBuzz doing the shaping. Latin and
// Cyrillic come from one file, Devanagari from another. A font keeps its own
// tables and glyphs, about half a megabyte each, so only the kOpenSizes sizes
// of a file drawn at last stay open: a countdown that grows through a dozen
// sizes does not keep them all. (One font set to each size in turn would cost
// no memory, but drawing at a new size then loads every glyph again: 1 to 2 ms
// a text, where a screen draws several texts anew a frame.)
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
  // The sizes of a file kept open: more than the driving screen draws at.
  static constexpr size_t kOpenSizes = 8;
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
  using FontPtr = std::unique_ptr<TTF_Font, Closer>;
  struct OpenFont {
    FontPtr font;
    uint64_t lastUse = 0;
  };
  static int fileOf(Script script) { return script == Script::Devanagari ? 1 : 0; }
  FontPtr openNew(int file, int pixelSize) const;
  // The file's font at that size, opened if need be; valid until another size of the file opens.
  TTF_Font* open(int file, int pixelSize);

  // Declared in the order they must outlive each other: fonts read the files' bytes.
  Session session_;
  File files_[2];
  std::map<std::pair<int, int>, OpenFont> fonts_;  // by (file, size)
  uint64_t uses_ = 0;
  FontPtr probe_[2];  // for glyph coverage
};

}  // namespace sp::runtime
