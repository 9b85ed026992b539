/*
 * Casts each wheel's ray into the collision world and hands the closest hit to Bullet's raycast
 * vehicle. A grip is recorded for every cast, hit or miss, up to kMaxWheels, so that slot numbers
 * keep matching the order of the casts.
 */
#include "platform/runtime/physics/VehicleRaycaster.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/runtime/physics/PhysicsBody.h"

namespace sp::runtime {
namespace {

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& self)
      : ClosestRayResultCallback(from, to), self(self) {
    m_collisionFilterGroup = collision::kCar;
    m_collisionFilterMask = collision::kCar | collision::kSurface;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The mask lets other cars through, so the car's own chassis shares that group and has to be
    // turned away by identity.
    return object != &self && object->hasContactResponse() &&
           ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject& self;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
  WheelRay ray(from, to, chassis_);
  world_.rayTest(from, to, ray);
  float grip = 1.0f;
  void* hit = nullptr;
  if (ray.hasHit()) {
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // A body without a BodyInfo keeps the default grip of 1.
    if (const BodyInfo* info = bodyInfo(ray.m_collisionObject)) grip = info->grip;
    hit = const_cast<btCollisionObject*>(ray.m_collisionObject);
  }
  if (cast_ < kMaxWheels) grips_[static_cast<size_t>(cast_++)] = grip;
  return hit;
}

}  // namespace sp::runtime
