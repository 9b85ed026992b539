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

#include "scenes/LevelPose.h"

namespace sp {

inline constexpr size_t kMaxDriftArrows = 10;  // the route arrows a city scene holds

struct DriftLevel {
  LevelPose spawn;
  LevelPose finish;  // city only
  float time = 0;    // seconds on the clock
  int bronze = 0, silver = 0, gold = 0;
  std::vector<LevelPose> arrows;  // city only
};

// The map's drift levels, or none for a map without drift mode (levelCount 0).
std::vector<DriftLevel> loadDriftLevels(const std::string& dataDir, const std::string& map,
                                        int levelCount, bool withRoute);

}  // namespace sp
