// UTF-8 to code points and back, for the text pipeline.
//
// Labels come from scene data and translation tables, so a broken byte must
// never take the frame down: decoding turns every malformed sequence
// (truncated, overlong, a surrogate, past U+10FFFF) into U+FFFD, one per bad
// lead byte, and says that it did.
#pragma once

#include <string>
#include <string_view>

namespace sp::runtime {

inline constexpr char32_t kReplacementChar = 0xFFFD;

struct DecodedText {
  std::u32string chars;
  bool valid = true;  // false when some bytes were replaced
};

DecodedText decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t c);

}  // namespace sp::runtime
