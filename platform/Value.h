// The dynamic value that scene data, bindings and scripts pass to behaviours
// by name: nothing, a flag, a number, a text, a vector or an object.
#pragma once

#include <string>
#include <variant>

#include "platform/GameObject.h"

namespace sp {

using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, ObjectRef>;

enum class ValueKind { None, Bool, Int, Float, String, Vec3, Object };

inline ValueKind kindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* kindName(ValueKind kind);
// The value as a script would write it: 3, 0.5, true, "text", (1, 2, 3), the object's name.
std::string toString(const Value& value);

}  // namespace sp
