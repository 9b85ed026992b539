/*
 * Converts between UTF-8 bytes and code points. Decoding walks the bytes one sequence at a time
 * and goes on after a malformed one, so it returns a result for any input. Encoding does no checks
 * and expects a code point of at most U+10FFFF that is no surrogate.
 */
#include "platform/runtime/text/Utf8.h"

#include <cstdint>

namespace sp::runtime {

namespace {

// The code point of a well-formed sequence starting at `at`, or 0 with `length` 0.
char32_t decodeOne(std::string_view s, size_t at, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[at + i]); };
  const uint8_t lead = byte(0);
  // Length 0 is the only sign of failure, since a zero byte decodes to code point 0 with length 1.
  length = 0;
  size_t need;
  char32_t c;
  char32_t smallest;
  if (lead < 0x80) {
    length = 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    need = 1, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    need = 2, c = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    need = 3, c = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  // `at + need` is the index of the sequence's last byte, so this keeps the loop inside the
  // string.
  if (at + need >= s.size()) return 0;
  for (size_t i = 1; i <= need; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E0 A4 B2 gives 0, then 0x24, then 0x932.
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // `smallest` catches overlong forms: C0 AF decodes to 0x2F, below 0x80.
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  length = need + 1;
  return c;
}

}  // namespace

DecodedText decodeUtf8(std::string_view utf8) {
  DecodedText out;
  out.chars.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    size_t length;
    char32_t c = decodeOne(utf8, at, length);
    if (length == 0) {
      out.chars.push_back(kReplacementChar);
      out.valid = false;
      ++at;
      // The continuation bytes of a broken sequence belong to its one replacement.
      while (at < utf8.size() && (static_cast<uint8_t>(utf8[at]) & 0xC0) == 0x80) ++at;
      continue;
    }
    out.chars.push_back(c);
    at += length;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace sp::runtime
