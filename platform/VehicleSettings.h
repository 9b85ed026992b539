// The vehicle package's global settings, which last as long as the app runs:
// the handling preset every car drives with and the on-screen control type.
#pragma once

namespace sp {

enum class HandlingPreset { Simulator, SemiArcade, Drift };
enum class MobileControl { TouchScreen, Tilt, SteeringWheel, Joystick };

struct VehicleSettings {
  HandlingPreset handling = HandlingPreset::SemiArcade;
  MobileControl control = MobileControl::TouchScreen;
};

}  // namespace sp
