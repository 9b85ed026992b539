// The player's car on Bullet: the Vehicle component on the car's root.
//
// It owns the car's bodies: a chassis rigid body whose compound shape holds one
// box a collider of the tuning (body and cabin), shifted so the centre of mass
// sits low, and the raycast vehicle (CarDynamics) that drives it. Each box is
// a collider of its own to trigger volumes, so a car whose body and cabin both
// reach into a parking box is reported twice; every collider reports the root
// object and its tag.
//
// The runtime loop (PhysicsStepper) calls beforeStep() and afterStep() around
// each frame's steps:
//   beforeStep  the car enters the world when its object is active, leaves it
//               when it is not, and follows the object when game code moved it
//               (a respawn's setPosition): the body jumps there at rest;
//   afterStep   the root object gets the chassis' pose; collision enters and
//               exits go to every behaviour on the root (OnCollisionEnter/Exit,
//               disabled ones too, as trigger callbacks do), skid-mark segments
//               to its SkidMarkListener behaviours, one call a segment.
// Callbacks run through Engine::guarded, so a failing behaviour costs only its
// own call. The renderer draws renderPose(), which blends the last two steps.
//
// Backend checklist: speedKmh from the chassis velocity in the car's floor
// plane; direction from the
// forward velocity, or the gear when (nearly) still; isDrifting and skid marks
// as CarDynamics.h describes; setControllable(false) brakes and ignores input.
// Limits: four-wheel cars only; the colliders are boxes.
#pragma once

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

#include "platform/Vehicle.h"
#include "platform/runtime/physics/BulletMath.h"
#include "platform/runtime/physics/CarDynamics.h"
#include "platform/runtime/physics/PhysicsBody.h"
#include "platform/runtime/physics/VehicleInput.h"
#include "platform/runtime/physics/VehicleRaycaster.h"
#include "platform/runtime/physics/VehicleTuning.h"

namespace sp::runtime {

class PhysicsWorld;

class BulletVehicle : public Vehicle {
 public:
  BulletVehicle(PhysicsWorld& world, VehicleTuning tuning);
  ~BulletVehicle() override;
  BulletVehicle(const BulletVehicle&) = delete;
  BulletVehicle& operator=(const BulletVehicle&) = delete;

  float speedKmh() const override;
  float direction() const override;
  bool isDrifting() const override;
  void setControllable(bool controllable) override;
  bool controllable() const override;

  void setInput(const VehicleInput& input) { dynamics_->input = input; }
  const VehicleInput& input() const { return dynamics_->input; }
  const VehicleTuning& tuning() const { return tuning_; }
  int gear() const { return dynamics_->gear(); }  // 1 drive, -1 reverse
  float skidRatio(int wheel) const { return dynamics_->skidRatio(wheel); }
  bool wheelOnGround(int wheel) const;
  bool inWorld() const { return inWorld_; }
  // Collision enters raised since the car was made; the runtime's sounds count them.
  int collisionsEntered() const { return collisionsEntered_; }

  // The root's pose blended between the last two steps, for drawing.
  Pose renderPose() const;
  // A wheel's pose after the last step (spin and steering included), for drawing.
  Pose wheelPose(int wheel);
  // How far a wheel has rolled about its axle and how far it is steered, in
  // degrees, for drawing; 0 for a wheel the car does not have.
  float wheelSpinDegrees(int wheel) const;
  float wheelSteerDegrees(int wheel) const;
  // The segments laid during the last frame's steps.
  const std::vector<SkidSegment>& skidMarks() const { return dynamics_->skids(); }

  void beforeStep();
  void afterStep();
  // The world is going away before the car: drop every tie to it.
  void detachFromWorld();

 private:
  void enterWorld();
  void leaveWorld();
  void placeAt(const Pose& root);
  Pose rootPose(const btTransform& chassis) const;
  void raiseCollisions();
  void raiseSkidMarks();

  PhysicsWorld* world_;
  VehicleTuning tuning_;
  BodyInfo info_;
  std::vector<std::unique_ptr<btCollisionShape>> boxes_;
  std::unique_ptr<btCompoundShape> shape_;
  std::unique_ptr<btRigidBody> chassis_;
  std::unique_ptr<VehicleRaycaster> raycaster_;
  std::unique_ptr<CarDynamics> dynamics_;
  bool inWorld_ = false;
  int collisionsEntered_ = 0;
  // The root's local pose as the last sync left it; anything else means game
  // code moved the car.
  Vec3 syncedPosition_;
  Quat syncedRotation_;
};

}  // namespace sp::runtime
