/*
 * Loads one map's drift levels from its level table, then adds the route arrows from a second
 * table when withRoute is set. Row r of the first table fills level r, while each arrow row names
 * the level it belongs to. A bad value throws, so a caller never gets a partly filled list.
 */
#include "scenes/DriftLevels.h"

#include "scenes/SceneKit.h"

namespace sp {

std::vector<DriftLevel> loadDriftLevels(const std::string& dataDir, const std::string& map,
                                        int levelCount, bool withRoute) {
  // Returning before any table is opened means a map without drift mode needs no data file.
  if (levelCount == 0) return {};
  DataTable levels = kit::table(dataDir, map + "-drift-levels.table");
  kit::expectLevels(levels, levelCount);
  std::vector<DriftLevel> out(static_cast<size_t>(levelCount));
  for (size_t r = 0; r < levels.size(); ++r) {
    DriftLevel& l = out[r];
    l.spawn = {levels.getVec3(r, "spawn"), levels.getFloat(r, "spawnyaw")};
    if (withRoute) l.finish = {levels.getVec3(r, "finish"), levels.getFloat(r, "finishyaw")};
    l.time = levels.getFloat(r, "time");
    l.bronze = levels.getInt(r, "bronze");
    l.silver = levels.getInt(r, "silver");
    l.gold = levels.getInt(r, "gold");
    if (l.time <= 0) throw levels.error(r, "time", "the clock must start above 0");
    if (l.bronze <= 0) throw levels.error(r, "bronze", "bronze must be above 0");
    if (l.silver <= l.bronze) throw levels.error(r, "silver", "silver must be above bronze");
    if (l.gold <= l.silver) throw levels.error(r, "gold", "gold must be above silver");
  }
  if (!withRoute) return out;

  DataTable arrows = kit::table(dataDir, map + "-drift-arrows.table");
  for (size_t r = 0; r < arrows.size(); ++r) {
    std::vector<LevelPose>& route = out[kit::levelIndex(arrows, r, levelCount, "this map")].arrows;
    // Checked before adding, so the tenth arrow is accepted and the eleventh throws.
    if (route.size() == kMaxDriftArrows)
      throw arrows.error(
          r, "level", "a level has at most " + std::to_string(kMaxDriftArrows) + " route arrows");
    // Arrows keep their file order within a level, even if rows of different levels are mixed.
    route.push_back({arrows.getVec3(r, ""), arrows.getFloat(r, "yaw")});
  }
  return out;
}

}  // namespace sp
