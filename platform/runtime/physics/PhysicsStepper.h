// The physics part of the runtime loop, called once a frame after the engine's.
//
//   engine.frame(dt);
//   physics.update(engine, dt);
//
// update() hands the package's input to the player's car, lets every car
// catch up with its object (entering, leaving, teleported), runs the world's
// fixed steps, writes the cars' poses back to their objects and raises their
// collision and skid-mark callbacks, then settles the trigger volumes. A frame
// too short for a whole step changes nothing. The world and the package must
// outlive the stepper.
#pragma once

#include "platform/Engine.h"
#include "platform/runtime/physics/BulletVehiclePackage.h"
#include "platform/runtime/physics/PhysicsWorld.h"
#include "platform/runtime/physics/TriggerVolumes.h"

namespace sp::runtime {

class PhysicsStepper {
 public:
  PhysicsStepper(PhysicsWorld& world, BulletVehiclePackage& vehicles)
      : world_(world), vehicles_(vehicles), triggers_(world) {}

  void update(Engine& engine, float frameSeconds);
  TriggerVolumes& triggers() { return triggers_; }

 private:
  PhysicsWorld& world_;
  BulletVehiclePackage& vehicles_;
  TriggerVolumes triggers_;
};

}  // namespace sp::runtime
