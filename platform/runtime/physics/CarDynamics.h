// The driving of one car on Bullet's raycast vehicle, step by step.
//
// btRaycastVehicle does the suspension and the tyre impulses; this adds, every
// 1/120 s step, what makes it a car of this game:
//   controls  throttle through the gear (drive, or reverse once stopped),
//             brakes, handbrake (rear wheels braked and loosened), steering
//             that turns at a set rate and tightens less with speed; a car
//             that is not controllable ignores its input and brakes;
//   engine    a pull that fades to balance drag and rolling resistance at the
//             top speed exactly, so the speed bar's top speed is reached on
//             the flat and not passed; traction control keeps each driven
//             wheel under its grip, so a straight launch never spins;
//   grip      each tyre's friction times the grip of the surface under it;
//   air       drag, downforce, and the preset's yaw assist, slide limit and
//             drive for sliding wheels;
//   watching  the slip angle at the rear axle (drifting, with hysteresis and a
//             minimum speed; at the rear axle because a tight turn at walking
//             pace slips at the centre of mass without sliding at all), each
//             wheel's skid ratio (a skid-mark segment every kSkidSpacing metres
//             a wheel slides), and the chassis' contacts with other solid
//             bodies (collision enters and exits).
// What it notices waits in lists that BulletVehicle empties after the frame's
// steps, so no game code runs inside a physics step.
#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/runtime/physics/ContactTracker.h"
#include "platform/runtime/physics/VehicleInput.h"
#include "platform/runtime/physics/VehicleRaycaster.h"
#include "platform/runtime/physics/VehicleTuning.h"

namespace sp::runtime {

// A stretch of skid mark one wheel laid, in world space.
struct SkidSegment {
  Vec3 from;
  Vec3 to;
  int wheel = 0;
  float intensity = 0;  // the skid ratio, 0 gripping .. 1 sliding freely
  // Laid while the car slid sideways (drifting), not by wheels locked or
  // spinning in a straight line: only these count as drift steps.
  bool drifting = false;
};

class CarDynamics : public btRaycastVehicle {
 public:
  static constexpr float kSkidSpacing = 0.5f;  // m
  // A wheel starts laying marks above this skid ratio and stops below the next.
  static constexpr float kSkidStart = 0.25f;
  static constexpr float kSkidStop = 0.1f;
  // Drifting starts past this slip angle and speed, and ends below the next pair.
  static constexpr float kDriftStartDegrees = 12;
  static constexpr float kDriftStopDegrees = 6;
  static constexpr float kDriftStartKmh = 25;
  static constexpr float kDriftStopKmh = 15;

  CarDynamics(const VehicleTuning& tuning, btRigidBody& chassis, VehicleRaycaster& raycaster,
              uint32_t chassisId);

  void updateAction(btCollisionWorld* world, btScalar step) override;
  void updateFriction(btScalar step) override;

  VehicleInput input;
  bool controllable = true;

  // Straight wheels, drive gear, nothing sliding: for a car put somewhere new.
  void reset();
  int gear() const { return gear_; }
  bool drifting() const { return drifting_; }
  float skidRatio(int wheel) const;
  // The chassis after the last two steps, for drawing between them.
  const btTransform& previousPose() const { return previous_; }
  const btTransform& currentPose() const { return current_; }

  // Filled during steps; BulletVehicle reads and clears them.
  std::vector<SkidSegment>& skids() { return skids_; }
  std::vector<ContactTracker::Change>& contactChanges() { return contactChanges_; }
  // Forgets every touch without exits, for a car leaving the world.
  void forgetContacts() { contacts_.forget(chassisId_); }

 private:
  struct Slide {
    bool sliding = false;
    btVector3 from{0, 0, 0};
  };
  // How the rear axle moves over the ground.
  struct Slip {
    float kmh = 0;
    float degrees = 0;   // > 0 while the car's velocity points right of its nose
    bool known = false;  // false with the nose straight up or down
  };

  void trackContacts(btCollisionWorld& world);
  void drive(btScalar step, float forwardSpeed);
  float pull(float speedInGear, bool boosted) const;
  float steeringLock(float speed) const;
  void applyAir(btScalar step, float forwardSpeed);
  void assistYaw(btScalar step, float forwardSpeed);
  void limitSlide(btScalar step, const Slip& slip);
  void pushSlidingWheels(btScalar step);
  Slip measureSlip() const;
  void watchSlip(const Slip& slip);
  void laySkids();
  int wheelsOnGround() const;

  const VehicleTuning& tuning_;
  btRigidBody& chassis_;
  VehicleRaycaster& raycaster_;
  uint32_t chassisId_;
  float wheelbase_ = 0;
  float rearAxleZ_ = 0;  // from the centre of mass, car frame

  int gear_ = 1;
  float steering_ = 0;
  bool handbrake_ = false;
  bool drifting_ = false;
  std::vector<Slide> slides_;
  btTransform previous_;
  btTransform current_;

  ContactTracker contacts_;
  std::vector<SkidSegment> skids_;
  std::vector<ContactTracker::Change> contactChanges_;
};

}  // namespace sp::runtime
