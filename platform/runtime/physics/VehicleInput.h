// What the driver asks of the player's car this frame.
//
// The window's input layer (keys, pad, touch controls) or an autopilot fills
// one of these every frame and hands it to BulletVehiclePackage::input(); the
// car reads it on every physics step while it is controllable, and ignores it
// (coasting to a braked stop) while it is not. Values outside the ranges are
// clamped, and a value that is not a number counts as 0.
#pragma once

namespace sp::runtime {

struct VehicleInput {
  float throttle = 0;  // 1 full throttle; below 0 brakes, then reverses once stopped
  float steer = 0;     // -1 full left .. 1 full right
  bool handbrake = false;
  bool nos = false;    // boosts only cars whose template has NOS
};

}  // namespace sp::runtime
