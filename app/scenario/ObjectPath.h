// An object named the way scripts name it: `winScreen/NL` is an object named
// NL with an ancestor named winScreen, at any depth. Each name matches an
// object whose ancestors match the names before it, in that order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace sp {

class ObjectPath {
 public:
  // Empty when a name between the slashes is empty.
  static std::optional<ObjectPath> parse(std::string_view text);

  const std::string& text() const { return text_; }
  bool matches(const GameObject& object) const;
  // Several objects may match: the first active one in depth-first scene
  // order wins, so a script reaches what the player sees; when none is
  // active, the first match. Objects destroyed this frame are gone already.
  GameObject* resolve(const Engine& engine) const;

 private:
  std::string text_;
  std::vector<std::string> names_;
};

}  // namespace sp
