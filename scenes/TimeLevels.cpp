/*
 * Joins two tables into one vector: the first fills a level per row, the second adds checkpoints
 * to the level each row names. The first failed check throws, so a caller gets the whole map's
 * levels or none.
 */
#include "scenes/TimeLevels.h"

#include "scenes/SceneKit.h"

namespace sp {

std::vector<TimeLevel> loadTimeLevels(const std::string& dataDir, const std::string& map,
                                      int levelCount) {
  DataTable levels = kit::table(dataDir, map + "-time-levels.table");
  DataTable checkpoints = kit::table(dataDir, map + "-time-checkpoints.table");
  // The loop below writes out[r] without a bounds check, so it relies on this call to refuse a
  // table that does not match levelCount.
  kit::expectLevels(levels, levelCount);
  std::vector<TimeLevel> out(static_cast<size_t>(levelCount));
  for (size_t r = 0; r < levels.size(); ++r) {
    TimeLevel& l = out[r];
    l.spawn = levels.getVec3(r, "spawn");
    l.spawnYaw = levels.getFloat(r, "spawnyaw");
    l.startTime = levels.getFloat(r, "start");
    l.bronze = levels.getFloat(r, "bronze");
    l.silver = levels.getFloat(r, "silver");
    l.gold = levels.getFloat(r, "gold");
    if (l.startTime <= 0) throw levels.error(r, "start", "the clock must start above 0");
    // Equal thresholds pass: 30, 30, 40 loads, while 30, 20, 40 stops at silver.
    if (l.bronze > l.silver) throw levels.error(r, "silver", "silver must be at least bronze");
    if (l.silver > l.gold) throw levels.error(r, "gold", "gold must be at least silver");
  }
  for (size_t r = 0; r < checkpoints.size(); ++r) {
    out[kit::levelIndex(checkpoints, r, levelCount, "this map")].checkpoints.push_back(
        {{checkpoints.getFloat(r, "x"), checkpoints.getFloat(r, "y"), checkpoints.getFloat(r, "z")},
         checkpoints.getFloat(r, "yaw"),
         checkpoints.getFloat(r, "bonus")});
  }
  // Needs every checkpoint row read first. Index 0 is reported as level 1.
  for (size_t l = 0; l < out.size(); ++l)
    if (out[l].checkpoints.empty())
      throw DataError(checkpoints.path() + ": level " + std::to_string(l + 1) +
                      " has no checkpoints");
  return out;
}

}  // namespace sp
