#include "platform/runtime/render/ChaseCamera.h"

#include <algorithm>
#include <cmath>

namespace sp::runtime {
namespace {

constexpr float kBehind = 6.5f, kAbove = 2.3f, kLookAhead = 4.0f, kLookHeight = 1.0f;
constexpr float kEyeRate = 5.0f, kTargetRate = 10.0f, kHeadingRate = 4.0f;
constexpr float kBaseFov = 60.0f, kSpeedFov = 12.0f, kFullSpeed = 45.0f;
// Farther than any car drives in one frame, even a long one: the car was put
// there. Chasing it would sweep the view across the map and flare the field
// of view with a speed no car had.
constexpr float kPutThere = 25.0f;

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// The share of the way to close in `seconds` at `rate` per second, frame-rate independent.
float approach(float rate, float seconds) { return 1.0f - std::exp(-rate * seconds); }

}  // namespace

void ChaseCamera::place(const CameraView& view) {
  view_ = view;
  following_ = false;
}

void ChaseCamera::follow(Vec3 car, Quat rotation, float seconds) {
  Vec3 forward = rotation * Vec3{0, 0, 1};
  Vec3 flat{forward.x, 0, forward.z};
  // A car pointing straight up or down has no heading; keep the last one.
  if (flat.length() > 0.2f)
    flat = flat * (1.0f / flat.length());
  else
    flat = heading_;

  bool jump = !following_ || seconds <= 0 || (car - lastCar_).length() > kPutThere;
  if (jump) {
    heading_ = flat;
    speed_ = 0;
  } else {
    float measured = (car - lastCar_).length() / seconds;
    speed_ += (std::min(measured, 120.0f) - speed_) * approach(3.0f, seconds);
    heading_ = lerp(heading_, flat, approach(kHeadingRate, seconds));
    if (heading_.length() > 1e-4f) heading_ = heading_ * (1.0f / heading_.length());
  }
  lastCar_ = car;
  following_ = true;

  CameraView want;
  want.fovY = kBaseFov + kSpeedFov * std::clamp(speed_ / kFullSpeed, 0.0f, 1.0f);
  switch (mode_) {
    case CameraMode::ThirdPersonChase:
      want.eye = car - heading_ * kBehind + Vec3{0, kAbove, 0};
      want.target = car + heading_ * kLookAhead + Vec3{0, kLookHeight, 0};
      break;
    case CameraMode::TopDown:
      want.eye = car - heading_ * 6.0f + Vec3{0, 28.0f, 0};
      want.target = car;
      break;
    case CameraMode::Cockpit:
      // The driver's eyes ride with the car: no smoothing.
      view_.eye = car + rotation * Vec3{0, 1.15f, 0.1f};
      view_.target = car + rotation * Vec3{0, 1.05f, 10.0f};
      view_.fovY = want.fovY + 8.0f;
      return;
  }
  if (jump) {
    view_ = want;
    return;
  }
  view_.eye = lerp(view_.eye, want.eye, approach(kEyeRate, seconds));
  view_.target = lerp(view_.target, want.target, approach(kTargetRate, seconds));
  view_.fovY = want.fovY;
  // Never sink below the car's roof line when it drops off a ramp.
  view_.eye.y = std::max(view_.eye.y, car.y + 1.2f);
}

}  // namespace sp::runtime
