// Small helpers the menu's screens share: showing and hiding referenced
// objects that may be missing (a scene can leave a reference unset).
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/GameObject.h"

namespace sp::menu {

inline void show(const ObjectRef& o, bool active) { setActive(o, active); }
inline void show(std::initializer_list<ObjectRef> objects, bool active) {
  for (const ObjectRef& o : objects) show(o, active);
}
// The object a component sits on, as a reference that may be missing.
template <class T>
ObjectRef objectOf(const Ref<T>& component) {
  T* c = component.get();
  return c ? ObjectRef(&c->gameObject()) : ObjectRef();
}
inline bool shown(const ObjectRef& o) {
  GameObject* g = o.get();
  return g && g->activeInHierarchy();
}

}  // namespace sp::menu
