// Where mixed text is cut into runs, and which run spaces and marks join.
#include "platform/runtime/text/TextRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sp::runtime {
namespace {

// Like the game's fonts: the Devanagari one draws no Latin ellipsis.
bool hasGlyph(Script s, char32_t c) { return !(s == Script::Devanagari && c == U'…'); }

std::string describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs) {
    out += std::string(scriptTag(r.script)) + "[";
    for (char32_t c : r.chars) out += c < 0x80 ? static_cast<char>(c) : '*';
    out += "]";
  }
  return out;
}

TEST(TextRunsTest, CutsWhereTheScriptChanges) {
  struct Case {
    std::u32string text;
    std::string runs;
  };
  const Case cases[] = {
      {U"Level-5 लेवल -", "Latn[Level-5 ]Deva[**** -]"},
      {U"- लेवल 5", "Deva[- **** ]Latn[5]"},            // leading spaces join what follows
      {U"Şoför Привет", "Latn[*of*r ]Cyrl[******]"},
      {U"पूरा… ok", "Deva[****]Latn[* ok]"},            // a glyph the run's font lacks
      {U"e\u0301 क\u094D\u200Dष", "Latn[e* ]Deva[****]"},  // marks and joiners stay put
      {U"a\nb\tc", "Latn[abc]"},
      {U"...", "Latn[...]"},
      {U"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(splitRuns(c.text, hasGlyph)), c.runs);
}

}  // namespace
}  // namespace sp::runtime
