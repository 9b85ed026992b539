/*
 * Gives the renderer two callbacks that look up a car's physics for the object being drawn. The
 * pose callback accepts only the object that holds the car itself, while the wheel callback climbs
 * the parents to find it.
 */
#include "app/runtime/CarPoses.h"

#include "platform/runtime/physics/BulletVehicle.h"

namespace sp {
namespace {

// The car a drawn part belongs to: models sit a few objects below the root.
const runtime::BulletVehicle* carOf(const GameObject* object) {
  for (; object; object = object->parent())
    if (const auto* car = object->get<runtime::BulletVehicle>()) return car;
  return nullptr;
}

}  // namespace

runtime::PoseHooks carPoseHooks() {
  runtime::PoseHooks hooks;
  hooks.pose = [](const GameObject& object, runtime::Pose& out) {
    const auto* car = object.get<runtime::BulletVehicle>();
    // Returning false leaves out untouched.
    if (!car || !car->inWorld()) return false;
    out = car->renderPose();
    return true;
  };
  hooks.wheel = [](const GameObject& object, int index) {
    runtime::WheelPose pose;
    if (const runtime::BulletVehicle* car = carOf(&object)) {
      pose.spinDegrees = car->wheelSpinDegrees(index);
      pose.steerDegrees = car->wheelSteerDegrees(index);
    }
    return pose;
  };
  return hooks;
}

}  // namespace sp
