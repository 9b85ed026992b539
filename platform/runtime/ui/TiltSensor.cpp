#include "platform/runtime/ui/TiltSensor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sp::runtime {
namespace {

// Below this much gravity in the screen's plane the device lies flat and its roll means nothing.
constexpr float kMinInPlane = 3.0f;  // m/s²

// The device's natural axes are those of portrait: x right, y up. Rotating
// the display turns which of them runs along the screen's right and up edges.
void screenAxes(const float xyz[3], float& right, float& up) {
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE:
      right = -xyz[1], up = xyz[0];
      break;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
      right = xyz[1], up = -xyz[0];
      break;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      right = -xyz[0], up = -xyz[1];
      break;
    default:
      right = xyz[0], up = xyz[1];
      break;
  }
}

SDL_Sensor* openDeviceAccelerometer() {
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
      if (SDL_Sensor* s = SDL_SensorOpen(i)) return s;
  return nullptr;
}

}  // namespace

float steerFromGravity(float right, float up) {
  if (!(std::hypot(right, up) >= kMinInPlane)) return 0;  // also catches a NaN reading
  float degrees = std::atan2(-right, up) * 180.0f / std::numbers::pi_v<float>;
  float beyond = std::max(0.0f, std::abs(degrees) - TiltSensor::kDeadZoneDegrees);
  float steer = beyond / (TiltSensor::kMaxTiltDegrees - TiltSensor::kDeadZoneDegrees);
  return std::copysign(std::min(1.0f, steer), degrees);
}

TiltSensor::TiltSensor() {
  // Without a sensor layer tilting is simply not offered.
  sensorsReady_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  if (sensorsReady_) device_ = openDeviceAccelerometer();
}

TiltSensor::~TiltSensor() {
  if (device_) SDL_SensorClose(device_);
  if (sensorsReady_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

std::optional<float> TiltSensor::steer(int32_t pad) {
  float xyz[3] = {0, 0, 0};
  if (device_ && SDL_SensorGetData(device_, xyz, 3) == 0) {
    float right = 0, up = 0;
    screenAxes(xyz, right, up);
    return steerFromGravity(right, up);
  }
  SDL_GameController* controller = pad >= 0 ? SDL_GameControllerFromInstanceID(pad) : nullptr;
  if (!controller || !SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL))
    return std::nullopt;
  if (!SDL_GameControllerIsSensorEnabled(controller, SDL_SENSOR_ACCEL))
    SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
  if (SDL_GameControllerGetSensorData(controller, SDL_SENSOR_ACCEL, xyz, 3) != 0)
    return std::nullopt;
  // A pad held in front of the player: x to its right, y up, like a portrait screen.
  return steerFromGravity(xyz[0], xyz[1]);
}

}  // namespace sp::runtime
