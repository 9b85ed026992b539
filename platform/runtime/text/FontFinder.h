// Finds the game's font files through fontconfig, by family and by the
// letters they must cover, so a distribution's own font layout is used.
//
//   std::string latin = findFont(kLatinFont);
//
// Among the fonts fontconfig ranks for the wanted family (bold), the first
// that covers every sample letter wins; a font of another family that covers
// them is taken when the family is missing, so the text still shows. When no
// installed font covers them, std::runtime_error names the letters' script and
// the Debian package to install.
#pragma once

#include <string>
#include <string_view>

namespace sp::runtime {

struct FontWanted {
  std::string_view family;    // fontconfig family name, e.g. "Noto Sans"
  std::u32string_view cover;  // letters the file must have
  std::string_view script;    // what those letters are, for the error message
  std::string_view package;   // the Debian package that has the family
};

// Latin (with the accents of the game's languages) and Cyrillic share one file.
inline constexpr FontWanted kLatinFont{"Noto Sans", U"AzÉéßşİĞ\u0416\u0436\u0401\u0451",
                                       "Latin and Cyrillic", "fonts-noto-core"};
inline constexpr FontWanted kDevanagariFont{"Noto Sans Devanagari", U"\u0915\u093F\u094D\u0939",
                                            "Devanagari", "fonts-noto-core"};

// The path of the font file; throws std::runtime_error when none covers `wanted.cover`.
std::string findFont(const FontWanted& wanted);

}  // namespace sp::runtime
