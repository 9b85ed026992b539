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

// The option index the menus use: 0 tilt, 1 touch-screen buttons, 2 steering
// wheel; any other index changes nothing.
inline void setMobileControl(VehicleSettings& settings, int index) {
  constexpr MobileControl kByIndex[] = {MobileControl::Tilt, MobileControl::TouchScreen,
                                        MobileControl::SteeringWheel};
  if (index >= 0 && index < 3) settings.control = kByIndex[index];
}

}  // namespace sp
