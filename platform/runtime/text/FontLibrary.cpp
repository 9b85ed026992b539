/*
 * Keeps two font files in memory, Latin with Cyrillic at index 0 and Devanagari at index 1, and
 * opens them through SDL_ttf at the pixel sizes asked for. Opened sizes are cached per file, and
 * the least recently used one is closed to make room. Glyph checks go to separate probe fonts and
 * leave that cache alone.
 */
#include "platform/runtime/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/runtime/text/FontFinder.h"

namespace sp::runtime {

namespace {

std::vector<uint8_t> readFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("text: cannot read the font file " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (bytes.empty()) throw std::runtime_error("text: font file " + path + " is empty");
  return bytes;
}

// The size coverage is asked at; any size answers the same.
constexpr int kProbeSize = 16;

}  // namespace

FontLibrary::Session::Session() {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("text: SDL_ttf: ") + TTF_GetError());
}

// Runs only after a successful TTF_Init, since a constructor that throws leaves no object to
// destroy.
FontLibrary::Session::~Session() { TTF_Quit(); }

void FontLibrary::Closer::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

// A given path is used as it is; fontconfig is asked only when it is empty.
FontLibrary::File FontLibrary::load(const std::string& path, const FontWanted& wanted) {
  std::string file = path.empty() ? findFont(wanted) : path;
  return {file, readFont(file)};
}

FontLibrary::FontLibrary(const TextFonts& files)
    : files_{load(files.latin, kLatinFont), load(files.devanagari, kDevanagariFont)} {
  // Opening both files here makes an unusable font fail at construction, not at first use.
  for (int f = 0; f < 2; ++f) probe_[f] = openNew(f, kProbeSize);
}

FontLibrary::FontPtr FontLibrary::openNew(int file, int pixelSize) const {
  const File& f = files_[file];
  // SDL reads from these bytes without copying them, so they must stay in place while any font
  // opened from them lives. The 1 below hands the stream to SDL_ttf to close.
  SDL_RWops* memory = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
  FontPtr font(memory ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr);
  if (!font)
    throw std::runtime_error("text: " + f.path + " is not a usable font: " + TTF_GetError());
  // Without HarfBuzz both calls fail; shaping is not optional for Devanagari.
  if (TTF_SetFontDirection(font.get(), TTF_DIRECTION_LTR) != 0 ||
      TTF_SetFontScriptName(font.get(), "Latn") != 0)
    throw std::runtime_error(
        "text: this SDL_ttf is built without HarfBuzz, which the game needs to shape "
        "Devanagari (Debian's libsdl2-ttf-2.0-0 has it)");
  return font;
}

TTF_Font* FontLibrary::open(int file, int pixelSize) {
  auto found = fonts_.find({file, pixelSize});
  if (found == fonts_.end()) {
    auto stale = fonts_.end();
    size_t sizes = 0;
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
      if (it->first.first != file) continue;
      ++sizes;
      if (stale == fonts_.end() || it->second.lastUse < stale->second.lastUse) stale = it;
    }
    // Closing a size invalidates pointers handed out for it, so callers should not keep one across
    // later calls. With no size open, stale is end(), so kOpenSizes must be at least 1.
    if (sizes >= kOpenSizes) fonts_.erase(stale);
    found = fonts_.emplace(std::pair{file, pixelSize}, OpenFont{openNew(file, pixelSize)}).first;
  }
  found->second.lastUse = ++uses_;
  return found->second.font.get();
}

TTF_Font* FontLibrary::font(Script script, int pixelSize) {
  TTF_Font* f = open(fileOf(script), pixelSize);
  // Latin and Cyrillic share the font object, so the tag is set for every use.
  TTF_SetFontScriptName(f, scriptTag(script));
  return f;
}

bool FontLibrary::hasGlyph(Script script, char32_t c) const {
  return TTF_GlyphIsProvided32(probe_[fileOf(script)].get(), c) != 0;
}

int FontLibrary::lineAscent(int pixelSize) {
  return std::max(TTF_FontAscent(open(0, pixelSize)), TTF_FontAscent(open(1, pixelSize)));
}

// Ascent and depth are maximised separately so both scripts fit on one baseline: ascents 20 and 18
// with heights 26 and 27 give 20 + 9 = 29, more than either font's own height.
int FontLibrary::lineHeight(int pixelSize) {
  int below = 0;
  for (int f = 0; f < 2; ++f) {
    TTF_Font* font = open(f, pixelSize);
    below = std::max(below, TTF_FontHeight(font) - TTF_FontAscent(font));
  }
  return lineAscent(pixelSize) + below;
}

}  // namespace sp::runtime
