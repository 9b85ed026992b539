// How a car drives: its body, wheels, grip, steering, engine and brakes, made
// from the game's handling preset and the car template's handling bars.
//
//   VehicleTuning t = VehicleTuning::make(HandlingPreset::Drift, car.handling, car.name);
//
// The presets differ in feel, and the simulator in pace too:
//   Simulator   a real car's pull and brakes, realistic grip, slow steering
//               that can overdrive the front tyres, rear-wheel drive, soft
//               anti-roll, no assists.
//   SemiArcade  generous grip with more at the rear (the car understeers
//               rather than spins), quick steering that asks no more than the
//               grip holds, all-wheel drive, a yaw assist that holds the car to
//               where the front wheels point and a limit on how far it slides.
//   Drift       less rear grip and a handbrake that frees the rear almost
//               entirely, quick sharp steering, rear-wheel drive that keeps
//               pushing while the rear slides, and a slide limit that keeps a
//               drift from turning into a spin.
// The bars (0..1): speed sets the top speed, 120..260 km/h, on every preset;
// acceleration the pull from standstill, 4..9 m/s² on the arcade presets and a
// real car's 0.3..7.5 m/s² on the simulator; brake the braking, 6..11 m/s² on
// the arcade presets and 8..11 m/s² on the simulator. NOS, when the template
// has it, adds 60 % pull and 15 % top speed while pressed.
//
// Units are SI (kg, m, s, N, rad). Car-frame positions are relative to the car
// root, which sits on the road midway between the wheels: +X right, +Y up, +Z
// forward.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Vehicle.h"
#include "platform/VehicleSettings.h"

namespace sp::runtime {

// km/h in one m/s: the tuning speaks km/h, the physics m/s.
inline constexpr float kKmh = 3.6f;

// One box of the chassis shape; each counts as its own collider for triggers.
struct ColliderBox {
  std::string name;
  Vec3 centre;
  Vec3 halfExtents;
};

struct SuspensionMount {
  Vec3 position;  // where the suspension meets the body, car frame
  bool front = false;
};

struct VehicleTuning {
  // Body
  float massKg = 1200;
  Vec3 centreOfMass{0, 0.45f, 0};  // well below the boxes' middle: the car rolls less
  std::vector<ColliderBox> colliders;
  float bodyFriction = 0.3f;  // of the chassis scraping walls

  // Wheels and suspension (stiffness and damping per unit of car mass, as
  // btRaycastVehicle takes them)
  std::vector<SuspensionMount> wheels;
  float wheelRadius = 0.34f;
  float suspensionRestLength = 0.3f;
  float suspensionTravel = 0.2f;
  float suspensionStiffness = 40;
  float compressionDamping = 3;
  float relaxationDamping = 5;
  float maxSuspensionForce = 0;  // N a wheel
  float rollInfluence = 0.1f;    // 1 rolls like the real thing, 0 never rolls

  // Grip (tyre friction coefficients) and drive
  float frontGrip = 1.5f;
  float rearGrip = 1.5f;
  float handbrakeRearGrip = 0.4f;  // factor while the handbrake is pulled
  float tractionLimit = 0.9f;      // share of a tyre's grip the engine may use
  // Share of the drive a sliding wheel loses that still pushes the car, so a
  // drift holds its speed on the throttle (btRaycastVehicle gives a sliding
  // wheel almost no drive).
  float slideDrive = 0;
  bool frontDrive = false;
  bool rearDrive = true;

  // Steering
  float maxSteer = 0.6f;  // rad of the front wheels at low speed
  // Full steer asks the front tyres for this multiple of the turn their grip
  // can hold at the present speed (the lock shrinks with the square of speed,
  // as the turn the grip holds does): above 1 the car can be overdriven.
  float steerGripMargin = 1;
  float steerSeconds = 0.2f;  // from straight to full lock
  // 1/s pull of the yaw rate towards the steered one, never past what the
  // tyres can carry, so it steadies a car without spinning it.
  float yawAssist = 0;
  // Past this slip angle (degrees at the rear axle) any rotation that would
  // widen the slide is damped away; 0 leaves slides alone.
  float slideLimitDegrees = 0;

  // Engine and brakes
  float topSpeedKmh = 190;
  float acceleration = 6.5f;  // m/s² from standstill
  float reverseTopSpeedKmh = 35;
  float reverseAcceleration = 3;
  float braking = 8.5f;        // m/s²
  float handbrakeBraking = 6;  // m/s², rear wheels
  bool nos = false;
  float nosAccelerationFactor = 1.6f;
  float nosTopSpeedFactor = 1.15f;

  // Air and road
  float dragCoefficient = 0.42f;     // N per (m/s)²
  float rollingResistance = 0.012f;  // share of the car's weight
  float downforceCoefficient = 0;    // N per (m/s)²

  // Throws std::invalid_argument naming the car and the bar that is not a
  // number; bars outside 0..1 are clamped.
  static VehicleTuning make(HandlingPreset preset, const CarHandling& handling,
                            std::string_view carName);
  static float topSpeedKmhFor(float speedBar);
};

}  // namespace sp::runtime
