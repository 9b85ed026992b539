// One drift level of the waterfront or the arena: its object stands where the
// car starts, and it holds the level's clock and its three marks.
#pragma once

#include "platform/Registry.h"

namespace sp {

class LevelsForDriftTwo : public Behaviour {
  SP_BEHAVIOUR(LevelsForDriftTwo)

 public:
  int level = 0;       // the level's number, for whoever reads the scene
  int targetTime = 0;  // seconds on the clock
  int targetGoldDriftPoint = 0, targetSilverDriftPoint = 0;
  int targetBronzeDriftPoint = 0;  // one star, and the pass mark
};

}  // namespace sp
