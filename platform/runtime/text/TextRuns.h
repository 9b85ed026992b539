// Splitting a text into runs that one font and one HarfBuzz script can shape.
//
// SDL_ttf shapes a whole string with one font and one script, and falls back
// to nothing, so mixed text ("Level-5 लेवल -") is cut where the script
// changes. Devanagari stands against everything else; Latin and Cyrillic share
// a font but get their own script tag. Spaces and punctuation have no script of
// their own: they join the run before them (the one after, at the start) when
// that run's font draws them, otherwise the Latin run. Combining marks and
// joiners always stay with their base. Digits count as Latin. Control
// characters are dropped: a label is one line and draws no boxes for them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sp::runtime {

enum class Script { Latin, Cyrillic, Devanagari };

// The ISO 15924 tag HarfBuzz shapes the script with: "Latn", "Cyrl", "Deva".
const char* scriptTag(Script script);

struct TextRun {
  Script script = Script::Latin;
  std::u32string chars;
};

// Whether the font used for `script` has a glyph for `c`.
using GlyphCheck = std::function<bool(Script script, char32_t c)>;

std::vector<TextRun> splitRuns(std::u32string_view chars, const GlyphCheck& hasGlyph);

}  // namespace sp::runtime
