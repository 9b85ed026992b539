// The game's number formats and rounding.
#pragma once

#include <cstdint>
#include <string>

namespace sp {

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(double value);
// Thousands separators, no decimals: 12345 -> "12,345", -1000 -> "-1,000".
std::string formatN0(int64_t value);
// Two decimals: 3.14159 -> "3.14"; halves round away from zero as the
// display format does (the digit shown, not a game amount).
std::string format00(double value);

}  // namespace sp
