// The headless vehicle package: a car that reports whatever a script tells it.
//
// Implements: spawning a template as "PlayerCar" (the tree the template
// builds, plus this Vehicle on its root), speed, direction, drifting, the
// control switch and the camera mode. Moves only when placed: there is no
// physics, so height, collisions and skid marks happen when the script says.
#pragma once

#include "platform/Vehicle.h"

namespace sp {

// What the script says the car does; it holds for every car the package
// spawns, so a respawned car drives on as the last one did.
struct ScriptedDriving {
  float speed = 0;            // km/h
  float travelDirection = 1;  // > 0 forward
  bool drifting = false;
};

class ScriptedVehicle : public Vehicle {
 public:
  explicit ScriptedVehicle(const ScriptedDriving& driving) : driving_(driving) {}
  float speedKmh() const override { return driving_.speed; }
  float direction() const override { return driving_.travelDirection; }
  bool isDrifting() const override { return driving_.drifting; }
  void setControllable(bool on) override { controllable_ = on; }
  bool controllable() const override { return controllable_; }

  // One collision that starts and ends now, raised on the car's behaviours.
  void hit();
  // The car lays `segments` skid-mark segments now.
  void skid(int segments);

 private:
  const ScriptedDriving& driving_;
  bool controllable_ = true;
};

class ScriptedVehiclePackage : public VehiclePackage {
 public:
  GameObject& spawnPlayerCar(Engine& engine, const CarTemplate& car, Vec3 position,
                             Quat rotation) override;
  void setCameraMode(CameraMode mode) override { camera_ = mode; }
  CameraMode cameraMode() const override { return camera_; }

  ScriptedDriving driving;

 private:
  CameraMode camera_ = CameraMode::ThirdPersonChase;
};

}  // namespace sp
