// Turns its object about the vertical at a steady rate on real time, so the
// menu's showroom car keeps turning while the game is paused or slowed.
#pragma once

#include "platform/Registry.h"

namespace sp {

class Turntable : public Behaviour {
  SP_BEHAVIOUR(Turntable)

 public:
  float degreesPerSecond = 12;

  void Update() override;
};

}  // namespace sp
