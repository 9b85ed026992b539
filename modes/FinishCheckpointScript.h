// The finish of a city drift level: any collider entering it ends the run
// as won, as long as the clock has not already failed it.
#pragma once

#include "platform/Registry.h"

namespace sp {

class DriftModeManager;

class FinishCheckpointScript : public Behaviour {
  SP_BEHAVIOUR(FinishCheckpointScript)

 public:
  ObjectRef DriftNextLevelPanel, navArrow;
  Ref<DriftModeManager> driftManager;
  void OnTriggerEnter(const Contact& other) override;
};

}  // namespace sp
