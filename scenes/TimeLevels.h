// Time mode's levels of one map, from its two data files:
//   <map>-time-levels.table       spawn point, start time and star thresholds
//   <map>-time-checkpoints.table  each level's checkpoints in driving order
// Every level from 1 to the map's count must be there, with at least one
// checkpoint and bronze <= silver <= gold; anything else stops the load with
// the file, the entry and the field.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace sp {

struct TimeCheckpoint {
  Vec3 position;
  float yaw = 0;    // degrees
  float bonus = 0;  // seconds added to the clock
};

struct TimeLevel {
  Vec3 spawn;
  float spawnYaw = 0;                                     // degrees
  float startTime = 0, bronze = 0, silver = 0, gold = 0;  // seconds
  std::vector<TimeCheckpoint> checkpoints;
};

std::vector<TimeLevel> loadTimeLevels(const std::string& dataDir, const std::string& map,
                                      int levelCount);

}  // namespace sp
