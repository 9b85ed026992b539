#include "app/scenario/ObjectPath.h"

namespace sp {

std::optional<ObjectPath> ObjectPath::parse(std::string_view text) {
  ObjectPath path;
  path.text_ = std::string(text);
  size_t from = 0;
  while (true) {
    size_t slash = text.find('/', from);
    std::string_view name =
        text.substr(from, slash == std::string_view::npos ? slash : slash - from);
    if (name.empty()) return std::nullopt;
    path.names_.emplace_back(name);
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }
  return path;
}

bool ObjectPath::matches(const GameObject& object) const {
  if (object.name() != names_.back()) return false;
  // The nearest ancestor with the wanted name is always the best choice: it
  // leaves the most ancestors for the names further up.
  const GameObject* at = object.parent();
  for (size_t i = names_.size() - 1; i-- > 0;) {
    while (at && at->name() != names_[i]) at = at->parent();
    if (!at) return false;
    at = at->parent();
  }
  return true;
}

GameObject* ObjectPath::resolve(const Engine& engine) const {
  GameObject* first = nullptr;
  GameObject* firstActive = nullptr;
  engine.walk([&](GameObject& o) {
    if (firstActive || o.destroyed() || !matches(o)) return;
    if (!first) first = &o;
    if (o.activeInHierarchy()) firstActive = &o;
  });
  return firstActive ? firstActive : first;
}

}  // namespace sp
