// What a collision object of the physics world stands for.
//
// Every object the world holds carries a BodyInfo on its user pointer: its role
// (a static surface, a car's chassis, a trigger volume), an id that orders
// events the same way in every run (pointers would not), the game object it
// belongs to (named by collision and trigger callbacks) and the grip tyres get
// on it. The collision groups below decide which pairs the broadphase makes at
// all: cars meet surfaces, other cars and triggers; triggers meet only cars, so
// a trigger lying on the road costs nothing until a car drives into it.
#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <string>

#include "platform/GameObject.h"

namespace sp::runtime {

enum class BodyRole : uint8_t { Surface, Chassis, Trigger };

struct BodyInfo {
  BodyRole role = BodyRole::Surface;
  uint32_t id = 0;
  ObjectRef owner;
  float grip = 1.0f;  // multiplies the tyres' own grip; 1 is a dry road

  // The tag callbacks report for this body: its object's, or the default tag
  // of an object when it stands for none (a map mesh).
  std::string tag() const {
    const GameObject* o = owner.get();
    return o ? o->tag : "Untagged";
  }
};

inline const BodyInfo* bodyInfo(const btCollisionObject* object) {
  return object ? static_cast<const BodyInfo*>(object->getUserPointer()) : nullptr;
}

namespace collision {
constexpr int kCar = btBroadphaseProxy::DefaultFilter;
constexpr int kSurface = btBroadphaseProxy::StaticFilter;
constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kCarMeets = kCar | kSurface | kTrigger;
constexpr int kSurfaceMeets = kCar;
constexpr int kTriggerMeets = kCar;
}  // namespace collision

}  // namespace sp::runtime
