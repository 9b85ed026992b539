// Checked references between objects.
//
// Anything that outlives a frame (a behaviour's field pointing at another
// object, a button binding, a timed sequence's owner) holds a Ref, never a raw
// pointer: once the object is destroyed (at the end of the frame in which
// Destroy was asked for) the Ref reads as missing. Dereferencing a missing Ref
// throws MissingReference, which the engine catches around every callback and
// reports, so a stale reference ends one step of one behaviour, never the game.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace sp {

class Engine;
class GameObject;

// Slot index and generation in the engine's object table; generation 0 is never live.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resolves an id against the engine that made it; defined in Engine.cpp.
GameObject* resolveObject(const Engine* engine, ObjectId id);

// T is GameObject or a component type; a component lives exactly as long as its object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target);                   // NOLINT: a live object converts to a reference to it
  Ref(T& target) : Ref(&target) {}  // NOLINT

  T* get() const {
    if (!target_ || !resolveObject(engine_, id_)) return nullptr;
    return target_;
  }
  T& operator*() const { return *checked(); }
  T* operator->() const { return checked(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  T* checked() const {
    T* p = get();
    if (!p) throw MissingReference("reference to a missing object");
    return p;
  }
  const Engine* engine_ = nullptr;
  ObjectId id_;
  T* target_ = nullptr;
};

}  // namespace sp
