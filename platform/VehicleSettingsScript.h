// The vehicle package's settings as operations that buttons can be bound to.
#pragma once

#include "platform/Registry.h"

namespace sp {

class VehicleSettingsScript : public Behaviour {
  SP_BEHAVIOUR(VehicleSettingsScript)

 public:
  // 0 tilt, 1 touch-screen buttons, 2 steering wheel; any other value changes nothing.
  void SetMobileControl(int x);
  // 0 simulator, 1 semi-arcade, 2 drift; any other value changes nothing.
  void SetHandling(int x);
};

}  // namespace sp
