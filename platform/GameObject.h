// Objects of a scene and the components they carry.
//
// An object has a name, an active flag, a tag, a parent with ordered children
// and a transform; it carries components (screen elements, audio sources,
// renderers, trigger volumes and behaviours). Objects are made and destroyed
// only through the Engine, which owns them; see Engine.h for when changes to
// the tree take effect.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace sp {

class Engine;
class GameObject;

class Component {
 public:
  virtual ~Component() = default;
  GameObject& gameObject() const { return *owner_; }
  Engine& engine() const;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

// Where a screen element sits, in a 1920 x 1080 reference frame whose origin is
// the top-left corner; the renderer scales it to the window. Nothing but the
// renderer reads it.
//
// The anchor says which edge of the screen an element on a full-screen panel
// keeps to when the window is wider or taller than 16:9 (the frame is fitted
// whole and centred): 0 the left or top edge, 1 the right or bottom edge,
// 0.5 (the default) stays with the centred frame.
struct Layout {
  float x = 0, y = 0, width = 0, height = 0;
  float anchorX = 0.5f, anchorY = 0.5f;
};

class GameObject {
 public:
  GameObject(Engine& engine, ObjectId id, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return engine_; }
  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::string tag = "Untagged";
  std::optional<Layout> layout;

  // The own flag, and whether this object and every ancestor are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Wakes and enables behaviours that become active, disables those that stop being so.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  int siblingIndex() const;
  bool destroyed() const { return destroyPending_; }

  // Transform. Local values are relative to the parent; the others are world values.
  Vec3 localPosition;
  Quat localRotation;
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().euler(); }

  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Adds a component. A behaviour added to a live active object wakes at once.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> component);

  Engine& engine_;
  ObjectId id_;
  std::string name_;
  bool active_ = true;
  bool destroyPending_ = false;
  bool kept_ = false;  // survives scene loads
  bool live_ = false;  // built and woken; until then adding behaviours wakes nothing
  int scene_ = -1;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Ref<T>::Ref(T* target) : target_(target) {
  if (!target) return;
  if constexpr (std::is_same_v<T, GameObject>) {
    engine_ = &target->engine();
    id_ = target->id();
  } else {
    engine_ = &target->gameObject().engine();
    id_ = target->gameObject().id();
  }
}

using ObjectRef = Ref<GameObject>;

// Shows or hides the referenced object; a reference left unset, or whose
// object is gone, does nothing.
inline void setActive(const ObjectRef& o, bool active) {
  if (GameObject* g = o.get()) g->SetActive(active);
}

// Moves `object` to where `at` stands, turned the way `at` faces; nothing
// happens when either is missing.
inline void placeAt(GameObject* object, const GameObject* at) {
  if (!object || !at) return;
  object->setPosition(at->position());
  object->setRotation(at->rotation());
}

}  // namespace sp
