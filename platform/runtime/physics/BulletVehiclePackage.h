// The vehicle package of the real runtime: spawns the player's car on Bullet,
// carries the driver's input to it and keeps the camera mode.
//
//   PhysicsWorld world;
//   BulletVehiclePackage cars(world);
//   engine.setVehicles(&cars);
//   PhysicsStepper physics(world, cars);
//   each frame: cars.input() = what the keys or an autopilot say;
//               engine.frame(dt); physics.update(engine, dt);
//
// spawnPlayerCar builds the template's prefab with engine.instantiate, names
// the root "PlayerCar" and tags it "Player", adds a BulletVehicle tuned from
// the engine's handling preset and the template's bars, and the car is in the
// world from the next step on, controllable. An earlier player car stays where
// it is (the game destroys it) but no longer hears the input.
#pragma once

#include "platform/Vehicle.h"
#include "platform/runtime/physics/BulletVehicle.h"
#include "platform/runtime/physics/VehicleInput.h"

namespace sp::runtime {

class PhysicsWorld;

class BulletVehiclePackage : public VehiclePackage {
 public:
  explicit BulletVehiclePackage(PhysicsWorld& world) : world_(world) {}

  GameObject& spawnPlayerCar(Engine& engine, const CarTemplate& car, Vec3 position,
                             Quat rotation) override;
  void setCameraMode(CameraMode mode) override { camera_ = mode; }
  CameraMode cameraMode() const override { return camera_; }

  // What the player's car is asked to do; read at every update.
  VehicleInput& input() { return input_; }
  // The car spawned last, while it lives.
  BulletVehicle* playerCar() const { return player_.get(); }

 private:
  PhysicsWorld& world_;
  VehicleInput input_;
  Ref<BulletVehicle> player_;
  CameraMode camera_ = CameraMode::ThirdPersonChase;
};

}  // namespace sp::runtime
