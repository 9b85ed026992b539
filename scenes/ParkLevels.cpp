/*
 * Reads the three park mode tables into one list of levels and refuses data that breaks the rules.
 * The level table is read first and fixes each level's slot; the arrow and car tables then append
 * to those slots by level number. The last pass runs after the appending, because only then is a
 * level without arrows known.
 */
#include "scenes/ParkLevels.h"

#include "scenes/SceneKit.h"

namespace sp {
namespace {

LevelPose groundPose(const DataTable& t, size_t row) {
  return {{t.getFloat(row, "x"), 0, t.getFloat(row, "z")}, t.getFloat(row, "yaw")};
}

}  // namespace

std::vector<ParkLevel> loadParkLevels(const std::string& dataDir) {
  DataTable levels = kit::table(dataDir, "city-park-levels.table");
  DataTable arrows = kit::table(dataDir, "city-park-arrows.table");
  DataTable cars = kit::table(dataDir, "city-park-cars.table");
  // Makes row r level r + 1 and the row count equal to out's size, so out[r] below stays in range.
  kit::expectLevels(levels, kParkLevels);
  std::vector<ParkLevel> out(kParkLevels);
  for (size_t r = 0; r < levels.size(); ++r) {
    int number = static_cast<int>(r) + 1;
    ParkLevel& l = out[r];
    l.spawn = {levels.getVec3(r, "spawn"), levels.getFloat(r, "spawnyaw")};
    l.bay = {{levels.getFloat(r, "bayx"), 0, levels.getFloat(r, "bayz")},
             levels.getFloat(r, "bayyaw")};
    const std::string& entry = levels.getString(r, "entry");
    if (entry != "forward" && entry != "reverse")
      throw levels.error(r, "entry", "expected forward or reverse, got '" + entry + "'");
    l.reverse = entry == "reverse";
    l.clock = levels.getInt(r, "clock");
    // Row 19 is level 20, whose clock must be exactly 0; row 20 is level 21, whose clock must be
    // above 0.
    bool hard = number >= kFirstHardParkLevel;
    if (hard && l.clock <= 0) throw levels.error(r, "clock", "a hard level's clock starts above 0");
    if (!hard && l.clock != 0) throw levels.error(r, "clock", "only levels 21 to 30 have a clock");
  }
  // Appending keeps the file's row order within a level, and that order is the route's.
  for (size_t r = 0; r < arrows.size(); ++r)
    out[kit::levelIndex(arrows, r, kParkLevels, "park mode")].arrows.push_back(
        groundPose(arrows, r));
  for (size_t r = 0; r < cars.size(); ++r)
    out[kit::levelIndex(cars, r, kParkLevels, "park mode")].cars.push_back(groundPose(cars, r));
  for (size_t l = 0; l < out.size(); ++l)
    if (out[l].arrows.empty())
      throw DataError(arrows.path() + ": level " + std::to_string(l + 1) + " has no route arrows");
  return out;
}

}  // namespace sp
