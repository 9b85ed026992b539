// The wheel rays of one car: they hit surfaces and other cars, never the car's
// own chassis, trigger volumes or anything without contact response, and they
// remember the grip of what each wheel stands on.
//
// btRaycastVehicle casts one ray a wheel, in wheel order, each step; restart()
// before the step lines the recorded grips up with the wheels.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <array>

class btCollisionObject;
class btCollisionWorld;

namespace sp::runtime {

class VehicleRaycaster : public btVehicleRaycaster {
 public:
  static constexpr int kMaxWheels = 8;

  VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  void restart() { cast_ = 0; }
  // The grip under the wheel cast `wheel`-th this step (1 when it hit nothing).
  float grip(int wheel) const { return wheel < cast_ ? grips_[static_cast<size_t>(wheel)] : 1.0f; }

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
  std::array<float, kMaxWheels> grips_{};
  int cast_ = 0;
};

}  // namespace sp::runtime
