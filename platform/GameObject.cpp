/*
 * Works out an object's effective activity, sibling position and world transform from its parent
 * links. Only local transform values are stored, so world reads recurse up to the root and world
 * writes are converted back through the parent. Flag changes and new components are reported to
 * the engine.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"

namespace sp {

GameObject::GameObject(Engine& engine, ObjectId id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)) {}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Must be read before the flag changes; the engine receives the earlier state. Under an inactive
  // parent it is false both before and after.
  bool was = activeInHierarchy();
  active_ = active;
  engine_.activeChanged(*this, was);
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : engine_.roots();
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

Vec3 GameObject::position() const {
  if (!parent_) return localPosition;
  return parent_->position() + parent_->rotation() * localPosition;
}

void GameObject::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  localPosition = parent_->rotation().inverse() * (world - parent_->position());
}

Quat GameObject::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void GameObject::setRotation(Quat world) {
  localRotation = parent_ ? parent_->rotation().inverse() * world : world;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  // Taken before the move below, which leaves `component` null.
  Component& c = *component;
  components_.push_back(std::move(component));
  engine_.attached(*this, c);
}

}  // namespace sp
