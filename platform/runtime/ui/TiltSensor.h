// Steering by tilting: the device's accelerometer, or the motion sensor of
// the game controller that drives.
//
//   TiltSensor tilt;                           (after the Window: SDL is up)
//   each frame: controls.setTiltSteer(tilt.steer(controls.activePad()));
//
// Both sensors report the reaction to gravity (m/s², about 9.81 "up" at
// rest). The steer is the roll of the screen (or the pad) about the axis
// through it, full lock at kMaxTiltDegrees, with a small dead zone around
// level so a hand's tremor does not weave the car.
//   - A device accelerometer (phones, tablets) comes first: SDL's first
//     SDL_SENSOR_ACCEL, read in the display's current orientation.
//   - Else the pad's accelerometer, when SDL_GameControllerHasSensor says it
//     has one (DualShock 4, DualSense, Switch Pro); it is switched on at its
//     first use.
//   - Else nothing: steer() is empty and the keys, pad or arrows steer.
// The device accelerometer is opened through SDL's sensor API only; the
// window turns off SDL's habit of also posing it as a joystick, which
// would fight a real pad.
#pragma once

#include <cstdint>
#include <optional>

struct _SDL_Sensor;

namespace sp::runtime {

class TiltSensor {
 public:
  static constexpr float kMaxTiltDegrees = 30;
  static constexpr float kDeadZoneDegrees = 3;

  TiltSensor();
  ~TiltSensor();
  TiltSensor(const TiltSensor&) = delete;
  TiltSensor& operator=(const TiltSensor&) = delete;

  // -1 .. 1, right positive; empty without a sensor. `pad` is the SDL
  // joystick instance id of the pad that drives, or -1.
  std::optional<float> steer(int32_t pad);
  bool hasDeviceSensor() const { return device_ != nullptr; }

 private:
  bool sensorsReady_ = false;
  _SDL_Sensor* device_ = nullptr;
};

// The steer of a screen whose gravity reaction has these components along
// its right and up edges: level (all "up") steers 0, the right edge dipping
// steers right.
float steerFromGravity(float right, float up);

}  // namespace sp::runtime
