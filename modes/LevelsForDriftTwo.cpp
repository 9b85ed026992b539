/*
 * Registers one drift level's number, clock and three marks by name for the registry, and adds no
 * logic.
 */
#include "modes/LevelsForDriftTwo.h"

namespace sp {

SP_DESCRIBE(LevelsForDriftTwo, 0) {
  using L = LevelsForDriftTwo;
  c.field("level", &L::level)
      .field("targetTime", &L::targetTime)
      .field("targetGoldDriftPoint", &L::targetGoldDriftPoint)
      .field("targetSilverDriftPoint", &L::targetSilverDriftPoint)
      .field("targetBronzeDriftPoint", &L::targetBronzeDriftPoint);
}

}  // namespace sp
