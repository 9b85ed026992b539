// The garage's cars measured on the real physics: each driven flat out on a
// long, flat, dry straight from standstill, then braked from 100 km/h.
//
//   CarTrial t = runCarTrial(templates[12], HandlingPreset::SemiArcade);
//   t.topSpeedKmh, t.zeroTo100Seconds, t.brakingFrom100Metres
//
// Top speed is where the car stops gaining (less than 0.5 km/h over two
// seconds) or what it reaches in 90 s. NOS stays off: the garage's bars
// describe the car without it. Every trial runs the runtime's own loop
// (engine frame, then the fixed physics steps) at 60 frames a second, so it
// gives the same figures on every machine.
#pragma once

#include "platform/Vehicle.h"
#include "platform/VehicleSettings.h"

namespace sp {

struct CarTrial {
  float topSpeedKmh = 0;
  float zeroTo100Seconds = 0;      // 0 when the car never reaches 100 km/h
  float brakingFrom100Metres = 0;  // full brakes from 100 km/h to a stop
};

CarTrial runCarTrial(const CarTemplate& car, HandlingPreset preset);

}  // namespace sp
