// The one checkpoint of time mode, moved from location to location: any
// collider entering it counts the checkpoint.
#pragma once

#include "platform/Registry.h"

namespace sp {

class TimeModeManager;

class CheckpointScript : public Behaviour {
  SP_BEHAVIOUR(CheckpointScript)

 public:
  Ref<TimeModeManager> timeManager;
  void OnTriggerEnter(const Contact& other) override;
};

}  // namespace sp
