/*
 * Turns the parts of a Value into words for people: kindName() gives a phrase for a kind,
 * toString() writes out the content. toString() visits the variant and picks its branch at compile
 * time from the type held.
 */
#include "platform/Value.h"

#include <sstream>

namespace sp {

const char* kindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::None:
      return "nothing";
    case ValueKind::Bool:
      return "a flag";
    case ValueKind::Int:
      return "an int";
    case ValueKind::Float:
      return "a number";
    case ValueKind::String:
      return "a text";
    case ValueKind::Vec3:
      return "a vector";
    case ValueKind::Object:
      return "an object";
  }
  // Reached when an enum holds a number outside the listed kinds, such as a bad cast.
  return "?";
}

std::string toString(const Value& value) {
  std::ostringstream out;
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          out << "nothing";
        } else if constexpr (std::is_same_v<V, bool>) {
          out << (v ? "true" : "false");
        } else if constexpr (std::is_same_v<V, std::string>) {
          out << '"' << v << '"';
        } else if constexpr (std::is_same_v<V, Vec3>) {
          out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
        } else if constexpr (std::is_same_v<V, ObjectRef>) {
          GameObject* o = v.get();
          // An empty reference prints as missing, without quotes, so it can't be taken for a text.
          out << (o ? o->name() : std::string("missing"));
        } else {
          // Int and float land here with the stream's default six significant digits: 0.5f gives
          // 0.5, 1234567.0f gives 1.23457e+06.
          out << v;
        }
      },
      value);
  return out.str();
}

}  // namespace sp
