/*
 * Converts between script text and typed values in both directions, and holds the comparison rules
 * for checks. The parsers are strict: they check the shape of the whole word, then let from_chars
 * convert it, and return nothing on bad shape or overflow. The formatters produce text in the
 * script's own notation, so a failed check shows a value much as a script would write it.
 */
#include "app/scenario/ScriptValues.h"

#include <array>
#include <charconv>
#include <cmath>

namespace sp {
namespace {

// Serves both parsing and printing, so an operator added here is known to parseCompareOp and
// opText together.
constexpr std::array<std::pair<std::string_view, CompareOp>, 6> kOps{{
    {"==", CompareOp::Equal},
    {"!=", CompareOp::NotEqual},
    {"<", CompareOp::Less},
    {"<=", CompareOp::LessEqual},
    {">", CompareOp::Greater},
    {">=", CompareOp::GreaterEqual},
}};

bool allDigits(std::string_view s) {
  // Rejecting the empty string is what makes a lone "-", "5.", ".5" and "name[]" invalid in the
  // parsers below.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<CompareOp> parseCompareOp(std::string_view word) {
  for (auto [text, op] : kOps)
    if (text == word) return op;
  return std::nullopt;
}

std::string_view opText(CompareOp op) {
  for (auto [text, o] : kOps)
    if (o == op) return text;
  return "?";
}

bool isEquality(CompareOp op) { return op == CompareOp::Equal || op == CompareOp::NotEqual; }

bool compareNumbers(CompareOp op, double actual, double expected, double tolerance) {
  // With a tolerance of 0.0001, 0.10000000149 against 0.1 counts as equal, so < and > are false
  // while <= and >= hold. A NaN is never equal, so only != holds for it.
  bool equal = std::fabs(actual - expected) <= tolerance;
  switch (op) {
    case CompareOp::Equal:
      return equal;
    case CompareOp::NotEqual:
      return !equal;
    case CompareOp::Less:
      return actual < expected && !equal;
    case CompareOp::LessEqual:
      return actual < expected || equal;
    case CompareOp::Greater:
      return actual > expected && !equal;
    case CompareOp::GreaterEqual:
      return actual > expected || equal;
  }
  return false;
}

// Anything other than Equal is treated as NotEqual, so ordering operators must be filtered out
// beforehand, as ScriptArgs::op(false) does.
bool compareEquality(CompareOp op, bool equal) { return op == CompareOp::Equal ? equal : !equal; }

std::optional<int64_t> parseWholeNumber(std::string_view word) {
  std::string_view digits = word.starts_with('-') ? word.substr(1) : word;
  if (!allDigits(digits)) return std::nullopt;
  int64_t value = 0;
  // Gets the whole word, minus sign included, so the lowest int64_t value parses too. One past the
  // highest, 9223372036854775808, sets ec and gives nothing.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<double> parseDecimal(std::string_view word) {
  std::string_view body = word.starts_with('-') ? word.substr(1) : word;
  size_t point = body.find('.');
  // Without a point the body must be all digits; with one, both sides must be. So 1e5 fails, and
  // 1.2.3 fails because "2.3" after the first point is not all digits.
  bool wellFormed = point == std::string_view::npos
                        ? allDigits(body)
                        : allDigits(body.substr(0, point)) && allDigits(body.substr(point + 1));
  if (!wellFormed) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

bool writtenAsFloat(std::string_view number) { return number.find('.') != std::string_view::npos; }

std::optional<FieldName> FieldName::parse(std::string_view word) {
  FieldName f;
  size_t open = word.find('[');
  // Without a bracket, open is npos and substr takes the whole word as the name.
  f.name = std::string(word.substr(0, open));
  if (f.name.empty() || f.name.find(']') != std::string::npos) return std::nullopt;
  if (open == std::string_view::npos) return f;
  if (!word.ends_with(']')) return std::nullopt;
  // For goldTimes[4], open is 9 and the size 12, so 12 - 9 - 2 = 1 character is taken: "4". A
  // second index, as in a[1][2], leaves "1][2" and fails the digit check.
  std::string_view inside = word.substr(open + 1, word.size() - open - 2);
  if (!allDigits(inside)) return std::nullopt;
  size_t index = 0;
  auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
  if (ec != std::errc() || end != inside.data() + inside.size()) return std::nullopt;
  f.index = index;
  return f;
}

std::string FieldName::text() const {
  return index ? name + "[" + std::to_string(*index) + "]" : name;
}

std::string formatFloat(float value) {
  std::array<char, 64> buffer{};
  // Without a precision, to_chars writes the shortest text that reads back as the same float: 0.1f
  // gives "0.1", and 3.0f gives "3", which gains its ".0" below.
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), ec == std::errc() ? end : buffer.data());
  // "inf" and "nan" carry an 'n', exponents an 'e': both read as floats already.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

std::string quoteText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Escapes exactly the three characters the lexer can unescape, so the two must change
    // together.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string formatValue(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return "nothing";
        } else if constexpr (std::is_same_v<V, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, int>) {
          return std::to_string(v);
        } else if constexpr (std::is_same_v<V, float>) {
          return formatFloat(v);
        } else if constexpr (std::is_same_v<V, std::string>) {
          return quoteText(v);
        } else if constexpr (std::is_same_v<V, Vec3>) {
          return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ")";
        } else {
          // The remaining alternative is an object reference, which may hold null; that prints as
          // "missing" instead of being dereferenced.
          GameObject* o = v.get();
          return o ? o->name() : "missing";
        }
      },
      value);
}

std::string formatStoreValue(const StoreValue& value) {
  if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return formatFloat(*f);
  return quoteText(std::get<std::string>(value));
}

}  // namespace sp
