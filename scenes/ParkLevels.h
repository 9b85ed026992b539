// Park mode's thirty city levels, from three data files:
//   city-park-levels.table  spawn point, bay, the way into it and the hard levels' clocks
//   city-park-arrows.table  each level's route arrows in driving order
//   city-park-cars.table    each level's parked obstacle cars
// Every level from 1 to 30 must be there with at least one arrow, an entry of
// "forward" or "reverse", and a clock above 0 exactly on levels 21 to 30;
// anything else stops the load with the file, the entry and the field.
#pragma once

#include <string>
#include <vector>

#include "scenes/LevelPose.h"

namespace sp {

struct ParkLevel {
  LevelPose spawn;
  LevelPose bay;         // the bay's centre on the ground; yaw: the way the parked car faces
  bool reverse = false;  // meant to be backed into, nose out
  int clock = 0;         // seconds, hard levels only
  std::vector<LevelPose> arrows, cars;
};

inline constexpr int kParkLevels = 30;
inline constexpr int kFirstHardParkLevel = 21;

std::vector<ParkLevel> loadParkLevels(const std::string& dataDir);

}  // namespace sp
