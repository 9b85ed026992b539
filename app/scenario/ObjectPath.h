// An object named the way scripts name it: `winScreen/NL` is an object named
// NL with an ancestor named winScreen, at any depth. Each element matches an
// object whose ancestors match the elements before it, in that order.
//
// An element is one of:
//   NAME          the object's own name
//   FIELD[i]      entry i of an array field FIELD of any behaviour, whatever
//                 the entry's own name (an object literally named so matches too)
//   @CLASS        an object carrying a behaviour of that class
//   @CLASS[i]     the i-th such object from 0, active or not, in scene order
//   #OP, #OP(ARG) a button with a bound action calling OP (with that argument,
//                 written as the binding's own value without quotes)
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace sp {

class ObjectPath {
 public:
  // Empty when an element is empty or malformed (`@`, `#`, `x[`, `#Op(`).
  static std::optional<ObjectPath> parse(std::string_view text);

  const std::string& text() const { return text_; }
  // Several objects may match: the first active one in depth-first scene
  // order wins, so a script reaches what the player sees; when none is
  // active, the first match. Objects destroyed this frame are gone already.
  GameObject* resolve(const Engine& engine) const;
  // Every match, active or not, in depth-first scene order.
  std::vector<GameObject*> resolveAll(const Engine& engine) const;

  // The last element when it is FIELD[i]: an entry that may hold a material
  // or a picture rather than an object.
  struct Entry {
    std::string field;
    size_t index;
  };
  std::optional<Entry> lastEntry() const;
  // The path without its last element; empty for a one-element path.
  std::optional<ObjectPath> parentPath() const;

 private:
  enum class Kind { Name, ClassOf, ClassAt, Operation };
  struct Element {
    Kind kind = Kind::Name;
    std::string name;                     // the object name, class or operation
    std::optional<size_t> index;          // FIELD[i] on a name, @CLASS[i]
    std::optional<std::string> argument;  // #OP(ARG)
  };
  class Matcher;

  static std::optional<Element> parseElement(std::string_view text);

  std::string text_;
  std::vector<Element> elements_;
};

}  // namespace sp
