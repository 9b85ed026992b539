// A checkpoint location or a level's spawn point, with its time: the bonus a
// checkpoint adds to the clock, or a level's start time on a spawn point.
#pragma once

#include "platform/Registry.h"

namespace sp {

class CheckpointLocScript : public Behaviour {
  SP_BEHAVIOUR(CheckpointLocScript)

 public:
  float checkpointGiveTime = 0;  // seconds
};

// The time on the location object, 0 where it has none.
float giveTime(const GameObject* location);

}  // namespace sp
