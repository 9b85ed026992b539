/*
 * Asks fontconfig for a ranked list of fonts near the wanted family, then walks it and tests each
 * entry itself, because the ranking promises neither the family nor the letters. The small helpers
 * read one property of a pattern each, and the deleters free the fontconfig objects on every way
 * out, exceptions included.
 */
#include "platform/runtime/text/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>

namespace sp::runtime {
namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct CharSetFree {
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
struct FontSetFree {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// A font that records no character set counts as covering nothing. The set still belongs to the
// pattern, so it is not freed here.
bool covers(FcPattern* font, std::u32string_view letters) {
  FcCharSet* have = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &have) != FcResultMatch) return false;
  for (char32_t c : letters)
    if (!FcCharSetHasChar(have, c)) return false;
  return true;
}

// A font may list several family names, so each is tried. The match is exact: "Noto Sans
// Devanagari" does not pass for "Noto Sans".
bool ofFamily(FcPattern* font, std::string_view family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (family == reinterpret_cast<const char*>(name)) return true;
  return false;
}

// SDL_ttf opens the first face of a file; the other faces of a collection are skipped.
const char* singleFaceFile(FcPattern* font) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return nullptr;
  return reinterpret_cast<const char*>(file);
}

}  // namespace

std::string findFont(const FontWanted& wanted) {
  if (!FcInit()) throw std::runtime_error("text: fontconfig cannot read its configuration");
  std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
  std::unique_ptr<FcCharSet, CharSetFree> letters(FcCharSetCreate());
  for (char32_t c : wanted.cover) FcCharSetAddChar(letters.get(), c);
  // A string_view need not end in a null, which fontconfig's C strings require.
  std::string family(wanted.family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, letters.get());
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // FcFalse turns trimming off; otherwise fonts adding no new characters to those ranked above
  // them would be dropped, perhaps the wanted family among them.
  std::unique_ptr<FcFontSet, FontSetFree> ranked(
      FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));

  std::string fallback;
  for (int i = 0; ranked && i < ranked->nfont; ++i) {
    FcPattern* font = ranked->fonts[i];
    const char* file = singleFaceFile(font);
    if (!file || !covers(font, wanted.cover)) continue;
    // The path is copied into the returned string before the font set that owns it is freed.
    if (ofFamily(font, wanted.family)) return file;
    if (fallback.empty()) fallback = file;
  }
  if (!fallback.empty()) return fallback;
  throw std::runtime_error("text: no installed font has " + std::string(wanted.script) +
                           " letters; install " + std::string(wanted.package) + " (" + family +
                           ")");
}

}  // namespace sp::runtime
