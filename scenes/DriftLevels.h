// Drift mode's levels of one map, from its data files:
//   city-drift-levels.table   spawn, finish, clock and marks of the ten city levels
//   city-drift-arrows.table   each city level's route arrows in driving order
//   <map>-drift-levels.table  spawn, clock and marks of the thirty levels of
//                             the waterfront or the arena
// Every level must be there, with a clock above 0 and marks that rise
// (0 < bronze < silver < gold), at most ten arrows a city level; anything else
// stops the load with the file, the entry and the field.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace sp {

inline constexpr size_t kMaxDriftArrows = 10;  // the route arrows a city scene holds

struct DriftPose {
  Vec3 position;
  float yaw = 0;  // degrees
};

struct DriftLevel {
  DriftPose spawn;
  DriftPose finish;  // city only
  float time = 0;    // seconds on the clock
  int bronze = 0, silver = 0, gold = 0;
  std::vector<DriftPose> arrows;  // city only
};

// The map's drift levels, or none for a map without drift mode (levelCount 0).
std::vector<DriftLevel> loadDriftLevels(const std::string& dataDir, const std::string& map,
                                        int levelCount, bool withRoute);

}  // namespace sp
