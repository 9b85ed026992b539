// A garage car put through the road test its feature bars promise, alone on a
// long flat dry road on the real physics:
//   zero to hundred  full throttle from a standstill on the springs, the time
//                    until 100 km/h;
//   top speed        the throttle held until the speed stops growing (less
//                    than kTrialSettledKmh in a second, or kTrialMaxSeconds at most);
//   hundred to zero  then full brakes, the distance from the moment the speed
//                    falls through 100 km/h to the stop.
// Crossings are placed between the two frames around them, so a figure does
// not jump by a frame's worth with the car. Frames are the game's fixed 1/60 s,
// so a trial gives the same figures every time.
//
//   CarFigures f = driveTrial(HandlingPreset::Simulator, car.handling);
#pragma once

#include "platform/Vehicle.h"
#include "platform/VehicleSettings.h"

namespace sp {

struct CarFigures {
  float topSpeedKmh = 0;
  float zeroToHundredSeconds = 0;  // 0 when the car never reached 100 km/h
  float hundredToZeroMetres = 0;   // 0 when it never braked from 100 km/h
};

inline constexpr float kTrialSettledKmh = 0.05f;
inline constexpr float kTrialMaxSeconds = 60;

CarFigures driveTrial(HandlingPreset preset, const CarHandling& handling);

}  // namespace sp
