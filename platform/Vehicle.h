// The vehicle package: the player's drivable car and the chase camera.
//
// Backends implement both classes: the headless one is driven by scripts (its
// speed, direction and drifting flag are whatever the script says), the
// runtime one by Bullet's raycast vehicle. The game never touches wheels or
// forces; it reads the car's state and switches the player's control.
//
// Events from the car reach the behaviours on the car's root object:
//   collisions:  Behaviour::OnCollisionEnter / OnCollisionExit
//   skid marks:  SkidMarkListener::OnSkidMark, once per laid segment, any wheel
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Render.h"

namespace sp {

// What a car template says about how it drives; bars run from 0 to 1.
struct CarHandling {
  float speed = 0.5f;
  float acceleration = 0.5f;
  float brake = 0.5f;
  bool nos = false;
};

// One car of the garage: its object tree (body renderers where the painting
// rules expect them) and how it drives.
struct CarTemplate {
  std::string name;
  Prefab build;
  CarHandling handling;
};

namespace registry_detail {
// Car templates are scene data; scripts read them by name.
template <>
struct Convert<CarTemplate> {
  static constexpr ValueKind kind = ValueKind::String;
  static Value to(const CarTemplate& v) { return v.name; }
  static bool from(const Value&, CarTemplate&) { return false; }
};
}  // namespace registry_detail

// Sits on the root of the player's car.
class Vehicle : public Component {
 public:
  virtual float speedKmh() const = 0;
  // Greater than 0 while driving forward.
  virtual float direction() const = 0;
  virtual bool isDrifting() const = 0;
  virtual void setControllable(bool controllable) = 0;
  virtual bool controllable() const = 0;
};

enum class CameraMode { ThirdPersonChase, TopDown, Cockpit };

class VehiclePackage {
 public:
  virtual ~VehiclePackage() = default;
  // Builds the template's tree named "PlayerCar" at the pose, makes it the
  // player's vehicle (controllable, engine running) and wakes it.
  virtual GameObject& spawnPlayerCar(Engine& engine, const CarTemplate& car, Vec3 position,
                                     Quat rotation) = 0;
  virtual void setCameraMode(CameraMode mode) = 0;
  virtual CameraMode cameraMode() const = 0;
};

// Behaviours on the car that want to hear of every skid-mark segment.
class SkidMarkListener {
 public:
  virtual ~SkidMarkListener() = default;
  virtual void OnSkidMark() = 0;
};

}  // namespace sp
