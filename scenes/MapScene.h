// The map scenes 1 "City", 2 "Waterfront" and 3 "drift_arena": the in-game
// manager with its car templates, one inactive object per mode controller,
// the navigation arrow, time mode's checkpoint with every level's locations
// and spawn points, and the screens of play (clock, countdown, flight money,
// park health, money, pause and in-game options, tutorials, win and fail
// panels).
#pragma once

#include <string>

#include "platform/Engine.h"

namespace sp {

struct MapInfo {
  int index;
  std::string dataName;  // prefix of the map's data files
  int timeLevels;
  Vec3 freeSpawn;  // where free mode starts
  float freeSpawnYaw;
  int driftLevels = 0;
};

void buildMapScene(Engine& engine, const std::string& dataDir, const MapInfo& map);

}  // namespace sp
