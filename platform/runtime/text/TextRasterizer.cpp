#include "platform/runtime/text/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <unordered_map>

#include "platform/runtime/text/Utf8.h"

namespace sp::runtime {

namespace {

// Enough for every label of a screen or two; past it, trim keeps only the
// texts of the last frame, so a clock's new text every frame costs no more.
constexpr size_t kBudgetBytes = 8u << 20;

struct TextKey {
  std::string text;
  int size;
};
struct TextKeyView {
  std::string_view text;
  int size;
};

struct TextKeyHash {
  using is_transparent = void;
  size_t operator()(TextKeyView k) const {
    return std::hash<std::string_view>{}(k.text) * 31 + static_cast<size_t>(k.size);
  }
  size_t operator()(const TextKey& k) const { return (*this)(TextKeyView{k.text, k.size}); }
};
struct TextKeyEqual {
  using is_transparent = void;
  static TextKeyView view(const TextKey& k) { return {k.text, k.size}; }
  static TextKeyView view(TextKeyView k) { return k; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return view(a).size == view(b).size && view(a).text == view(b).text;
  }
};

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// One shaped run and where its baseline lies in it.
struct Piece {
  SurfacePtr surface;
  int baseline = 0;
};

// SDL_ttf grows a run's surface when glyphs reach past the font's ascent or
// descent (Devanagari vowel signs above the headline do) without saying on
// which side. The highest glyph of the run tells how much went above.
int baselineOf(TTF_Font* font, const TextRun& run, const SDL_Surface& surface) {
  const int ascent = TTF_FontAscent(font);
  const int extra = surface.h - TTF_FontHeight(font);
  if (extra <= 0) return ascent;
  int highest = ascent;
  for (char32_t c : run.chars) {
    int top = 0;
    if (TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, &top, nullptr) == 0)
      highest = std::max(highest, top);
  }
  return ascent + std::clamp(highest - ascent, 0, extra);
}

SurfacePtr renderRun(TTF_Font* font, const TextRun& run) {
  std::string utf8;
  for (char32_t c : run.chars) appendUtf8(utf8, c);
  // A run of only zero-width characters renders nothing; that is no error.
  SurfacePtr s(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
    s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  return s;
}

// Copies the run's coverage into the bitmap with its baseline on `baseline`.
void blit(const Piece& piece, int x, int baseline, Bitmap& out) {
  SDL_Surface& s = *piece.surface;
  const int y0 = baseline - piece.baseline;
  SDL_LockSurface(&s);
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) +
                                                        static_cast<size_t>(y) * s.pitch);
    uint8_t* dst = &out.rgba[(static_cast<size_t>(y0 + y) * out.width + x) * 4];
    for (int i = 0; i < s.w; ++i) dst[i * 4 + 3] = static_cast<uint8_t>(row[i] >> 24);
  }
  SDL_UnlockSurface(&s);
}

}  // namespace

struct TextRasterizer::Impl {
  struct Entry {
    Bitmap bitmap;
    bool used = true;  // since the last trim
    int frames = 0;    // between trims it was rendered in, up to 2
    int idle = 0;      // trims in a row it was not rendered in
  };

  explicit Impl(const TextFonts& files) : fonts(files) {}
  Bitmap compose(std::string_view utf8, int size);
  std::vector<TextRun> runs(std::string_view utf8, bool* valid);

  FontLibrary fonts;
  std::unordered_map<TextKey, Entry, TextKeyHash, TextKeyEqual> cache;
  size_t bytes = 0;
  uint64_t lastId = 0;
};

std::vector<TextRun> TextRasterizer::Impl::runs(std::string_view utf8, bool* valid) {
  DecodedText text = decodeUtf8(utf8);
  if (valid) *valid = text.valid;
  return splitRuns(text.chars, [this](Script s, char32_t c) { return fonts.hasGlyph(s, c); });
}

Bitmap TextRasterizer::Impl::compose(std::string_view utf8, int size) {
  std::vector<Piece> pieces;
  int above = fonts.lineAscent(size);
  int below = fonts.lineHeight(size) - above;
  int width = 0;
  for (const TextRun& run : runs(utf8, nullptr)) {
    TTF_Font* font = fonts.font(run.script, size);
    SurfacePtr s = renderRun(font, run);
    if (!s) continue;
    Piece p{std::move(s), 0};
    p.baseline = baselineOf(font, run, *p.surface);
    above = std::max(above, p.baseline);
    below = std::max(below, p.surface->h - p.baseline);
    width += p.surface->w;
    pieces.push_back(std::move(p));
  }
  Bitmap out;
  out.width = width;
  out.height = above + below;
  // White everywhere, so filtering at the glyph edges never pulls in a dark fringe.
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 0;
  int x = 0;
  for (const Piece& p : pieces) {
    blit(p, x, above, out);
    x += p.surface->w;
  }
  return out;
}

TextRasterizer::TextRasterizer(const TextFonts& fonts) : impl_(std::make_unique<Impl>(fonts)) {}

TextRasterizer::~TextRasterizer() = default;

const Bitmap& TextRasterizer::render(std::string_view utf8, int pixelSize) {
  if (pixelSize < 1 || pixelSize > kMaxPixelSize)
    throw std::invalid_argument("text: size " + std::to_string(pixelSize) + " is outside 1 to " +
                                std::to_string(kMaxPixelSize) + " pixels");
  auto found = impl_->cache.find(TextKeyView{utf8, pixelSize});
  if (found != impl_->cache.end()) {
    found->second.used = true;
    return found->second.bitmap;
  }
  Bitmap b = impl_->compose(utf8, pixelSize);
  b.id = ++impl_->lastId;
  impl_->bytes += b.rgba.size();
  return impl_->cache
      .emplace(TextKey{std::string(utf8), pixelSize}, Impl::Entry{std::move(b), true})
      .first->second.bitmap;
}

bool TextRasterizer::covers(std::string_view utf8) const {
  bool valid = true;
  std::vector<TextRun> runs = impl_->runs(utf8, &valid);
  if (!valid) return false;
  for (const TextRun& run : runs)
    for (char32_t c : run.chars)
      if (!impl_->fonts.hasGlyph(run.script, c)) return false;
  return true;
}

void TextRasterizer::trim() {
  const bool overBudget = impl_->bytes > kBudgetBytes;
  std::erase_if(impl_->cache, [&](const auto& kv) {
    const Impl::Entry& e = kv.second;
    if (e.used || (e.frames > 1 && e.idle < TextRasterizer::kLifetimeTrims && !overBudget))
      return false;
    impl_->bytes -= e.bitmap.rgba.size();
    return true;
  });
  for (auto& [key, entry] : impl_->cache) {
    if (entry.used) entry.frames = std::min(entry.frames + 1, 2);
    entry.idle = entry.used ? 0 : entry.idle + 1;
    entry.used = false;
  }
}

void TextRasterizer::clear() {
  impl_->cache.clear();
  impl_->bytes = 0;
}

}  // namespace sp::runtime
