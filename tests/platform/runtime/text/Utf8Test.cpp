// Decoding never loses the valid text around a broken sequence.
#include "platform/runtime/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace sp::runtime {
namespace {

TEST(Utf8Test, DecodesAndReplacesEachBrokenSequenceOnce) {
  struct Case {
    std::string bytes;
    std::u32string chars;
    bool valid;
  };
  const Case cases[] = {
      {"Aş", U"Aş", true},
      {"लेवल", U"लेवल", true},
      {"\xF0\x9F\x98\x80", U"\U0001F600", true},
      {"a\xFF" "b", U"a\uFFFDb", false},
      {"\xC3", U"\uFFFD", false},                  // truncated at the end
      {"\xE0\x80" "x", U"\uFFFDx", false},         // truncated before a letter
      {"\xC0\xAF", U"\uFFFD", false},              // overlong slash
      {"\xED\xA0\x80", U"\uFFFD", false},          // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD", false},      // past U+10FFFF
      {"\x80\x80" "z", U"\uFFFDz", false},         // stray continuation bytes
  };
  for (const Case& c : cases) {
    DecodedText d = decodeUtf8(c.bytes);
    EXPECT_EQ(d.chars, c.chars) << c.bytes;
    EXPECT_EQ(d.valid, c.valid) << c.bytes;
  }
}

TEST(Utf8Test, EncodingRoundTripsEveryLength) {
  std::string out;
  for (char32_t c : U"aé€\U0001F600") appendUtf8(out, c);
  EXPECT_EQ(decodeUtf8(out).chars, std::u32string(U"aé€\U0001F600") + U'\0');
}

}  // namespace
}  // namespace sp::runtime
