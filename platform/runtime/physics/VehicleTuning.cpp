#include "platform/runtime/physics/VehicleTuning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/runtime/physics/PhysicsWorld.h"

namespace sp::runtime {
namespace {

float bar(float value, std::string_view carName, const char* name) {
  if (!std::isfinite(value))
    throw std::invalid_argument("car '" + std::string(carName) + "': handling bar '" + name +
                                "' is not a number");
  return std::clamp(value, 0.0f, 1.0f);
}

// Damping as a share of critical damping, the way btRaycastVehicle wants it.
float damping(float shareOfCritical, float stiffness) {
  return shareOfCritical * 2.0f * std::sqrt(stiffness);
}

// What each preset sets, one row a setting; the rest keeps VehicleTuning's
// defaults.
struct PresetSetting {
  float VehicleTuning::*field;
  std::array<float, 3> value;  // Simulator, SemiArcade, Drift
};
constexpr PresetSetting kPresetSettings[] = {
    {&VehicleTuning::frontGrip, {1.15f, 1.6f, 1.45f}},
    {&VehicleTuning::rearGrip, {1.1f, 1.8f, 1.2f}},
    {&VehicleTuning::handbrakeRearGrip, {0.5f, 0.45f, 0.3f}},
    {&VehicleTuning::tractionLimit, {0.85f, 0.9f, 0.95f}},
    {&VehicleTuning::slideDrive, {0, 0.4f, 0.8f}},
    {&VehicleTuning::maxSteer, {0.55f, 0.6f, 0.7f}},
    {&VehicleTuning::steerGripMargin, {1.4f, 1.0f, 1.3f}},
    {&VehicleTuning::steerSeconds, {0.6f, 0.2f, 0.15f}},
    {&VehicleTuning::yawAssist, {0, 3.0f, 0}},
    {&VehicleTuning::slideLimitDegrees, {0, 25, 40}},
    {&VehicleTuning::suspensionStiffness, {38, 45, 40}},
    {&VehicleTuning::rollInfluence, {0.3f, 0.08f, 0.1f}},
    {&VehicleTuning::downforceCoefficient, {0.3f, 1.2f, 0.8f}},
};

// What a bar of 0 and of 1 give; a bar between lies on the straight line.
struct Span {
  float atZero, atOne;
  float at(float bar) const { return atZero + (atOne - atZero) * bar; }
};

// The arcade presets pull hard from every car, so a cheap car is no chore
// out of a corner; the simulator's are a real car's, from a small
// hatchback's 11.5 s to 100 km/h to a sports car's 4.5 s, and its brakes stop
// in 36-41 m from 100 km/h as real tyres on a dry road do.
struct Pace {
  Span pull, brakes;  // m/s²
};

Pace paceOf(HandlingPreset preset) {
  if (preset == HandlingPreset::Simulator) return {{0.3f, 7.5f}, {8.0f, 11.0f}};
  return {{4.0f, 9.0f}, {6.0f, 11.0f}};
}

void applyPreset(VehicleTuning& t, HandlingPreset preset) {
  for (const PresetSetting& s : kPresetSettings)
    t.*s.field = s.value.at(static_cast<size_t>(preset));
  // Semi-arcade drives all four wheels, the others the rear ones only.
  t.frontDrive = preset == HandlingPreset::SemiArcade;
}

}  // namespace

float VehicleTuning::topSpeedKmhFor(float speedBar) {
  return 120.0f + 140.0f * std::clamp(speedBar, 0.0f, 1.0f);
}

VehicleTuning VehicleTuning::make(HandlingPreset preset, const CarHandling& handling,
                                  std::string_view carName) {
  VehicleTuning t;
  applyPreset(t, preset);
  t.topSpeedKmh = topSpeedKmhFor(bar(handling.speed, carName, "speed"));
  const Pace pace = paceOf(preset);
  t.acceleration = pace.pull.at(bar(handling.acceleration, carName, "acceleration"));
  t.braking = pace.brakes.at(bar(handling.brake, carName, "brake"));
  t.nos = handling.nos;

  t.colliders = {{"Body", {0, 0.7f, 0}, {0.9f, 0.38f, 2.2f}},
                 {"Cabin", {0, 1.33f, -0.2f}, {0.78f, 0.27f, 1.15f}}};
  t.compressionDamping = damping(0.3f, t.suspensionStiffness);
  t.relaxationDamping = damping(0.5f, t.suspensionStiffness);
  float staticLoad = t.massKg * PhysicsWorld::kGravity / 4;
  t.maxSuspensionForce = 10 * staticLoad;
  // Mount the wheels so that, settled on its springs, the root sits on the road.
  float sag = PhysicsWorld::kGravity / (4 * t.suspensionStiffness);
  float mountHeight = t.wheelRadius + t.suspensionRestLength - sag;
  t.wheels = {{{-0.8f, mountHeight, 1.35f}, true},
              {{0.8f, mountHeight, 1.35f}, true},
              {{-0.8f, mountHeight, -1.3f}, false},
              {{0.8f, mountHeight, -1.3f}, false}};
  return t;
}

}  // namespace sp::runtime
