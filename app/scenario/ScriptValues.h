// How scenario scripts write values and compare them: numbers, comparison
// operators, field names with an index, and the text a failed check shows
// for what the game holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Store.h"
#include "platform/Value.h"

namespace sp {

// Two floats closer than this are equal; a game that stores 0.1f must match "0.1".
inline constexpr double kFloatTolerance = 1e-4;
// World positions pass through parent transforms, so they get a looser match.
inline constexpr double kPositionTolerance = 1e-3;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

std::optional<CompareOp> parseCompareOp(std::string_view word);
std::string_view opText(CompareOp op);
bool isEquality(CompareOp op);
// Within `tolerance` the numbers are equal, so `<` and `>` need a gap wider than it.
bool compareNumbers(CompareOp op, double actual, double expected, double tolerance);
// For values that only compare as equal or not (texts, flags, objects).
bool compareEquality(CompareOp op, bool equal);

// Decimal numbers as scripts write them: -3, 0.5. No exponent, no hex.
std::optional<int64_t> parseWholeNumber(std::string_view word);
std::optional<double> parseDecimal(std::string_view word);
bool writtenAsFloat(std::string_view number);

// A field of a behaviour by name, with an index for an array field: goldTimes[4].
struct FieldName {
  std::string name;
  std::optional<size_t> index;
  static std::optional<FieldName> parse(std::string_view word);
  std::string text() const;
};

// What a check shows for the game's values. A float always shows its point
// (1.0), so a float key and an int key never look alike.
std::string formatFloat(float value);
// In double quotes with \" \\ and \n escaped, the way a script writes it.
std::string quoteText(std::string_view text);
std::string formatValue(const Value& value);
std::string formatStoreValue(const StoreValue& value);

}  // namespace sp
