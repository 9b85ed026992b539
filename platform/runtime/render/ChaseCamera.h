// The camera that follows the player's car.
//
// Third-person chase (the default): behind and above the car, looking a
// little ahead of it, trailing its moves with exponential smoothing so turns
// and bumps feel weighty rather than jittery; the field of view widens a
// little with speed. Top-down hangs high over the car; cockpit sits at the
// driver's eyes with no lag. Without a car the camera keeps the view it was
// last placed at.
#pragma once

#include "platform/Vehicle.h"

namespace sp::runtime {

struct CameraView {
  Vec3 eye{0, 5, -10};
  Vec3 target{0, 0, 0};
  float fovY = 60;  // degrees
};

class ChaseCamera {
 public:
  void setMode(CameraMode mode) { mode_ = mode; }
  CameraMode mode() const { return mode_; }
  // Moves towards the car's pose over `seconds`. It jumps straight there on
  // the first call after place() or construction, and when the car was put
  // somewhere rather than driven there (a retry's new car at the start, a
  // rescue back onto the road).
  void follow(Vec3 carPosition, Quat carRotation, float seconds);
  // A fixed view; the next follow() starts from the car again.
  void place(const CameraView& view);
  const CameraView& view() const { return view_; }

 private:
  CameraView view_;
  CameraMode mode_ = CameraMode::ThirdPersonChase;
  bool following_ = false;
  Vec3 heading_{0, 0, 1};
  Vec3 lastCar_;
  float speed_ = 0;  // metres a second, smoothed
};

}  // namespace sp::runtime
