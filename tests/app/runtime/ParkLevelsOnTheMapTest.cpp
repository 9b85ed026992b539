// Park mode's levels against the city as it is built: the bay a level parks
// in and every parked car stand on the map's own marked bays, facing along
// them, one car a bay, so no parked car stands in an aisle a player drives
// or in the way of the route arrows; and every car park and kerbside row the
// map marks out has levels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/render/CityMapBuilder.h"
#include "scenes/ParkLevels.h"

namespace sp {
namespace {

using runtime::CityMap;
using runtime::ParkingBay;

constexpr float kOnBay = 0.25f;      // metres from a bay's centre
constexpr float kArrowClear = 3.0f;  // metres from a route arrow to a parked car's centre
constexpr float kAlongDegrees = 1.0f;

const ParkingBay* bayUnder(const CityMap& city, Vec3 at) {
  for (const ParkingBay& bay : city.bays)
    if (std::hypot(bay.centre.x - at.x, bay.centre.z - at.z) < kOnBay) return &bay;
  return nullptr;
}

// Nose first or nose out: the yaw lies along the bay either way.
bool alongBay(float yaw, const ParkingBay& bay) {
  float off = std::fmod(std::fabs(yaw - bay.yaw), 180.0f);
  return off < kAlongDegrees || off > 180 - kAlongDegrees;
}

// "lot-west/2/17" lies in "lot-west".
std::string pieceOf(const ParkingBay& bay) { return bay.id.substr(0, bay.id.find('/')); }

std::string where(int level, const char* what, const LevelPose& p) {
  return "level " + std::to_string(level) + ": " + what + " at " + std::to_string(p.position.x) +
         ", " + std::to_string(p.position.z);
}

TEST(ParkLevelsOnTheMap, BaysAndParkedCarsStandOnTheMapsBays) {
  const CityMap city =
      runtime::CityMapBuilder::load(std::string(SKIDPAD_DATA_DIR) + "/city-map.table");
  const std::vector<ParkLevel> levels = loadParkLevels(SKIDPAD_DATA_DIR);
  std::set<std::string> piecesUsed;
  for (size_t l = 0; l < levels.size(); ++l) {
    const ParkLevel& level = levels[l];
    const int n = static_cast<int>(l) + 1;
    const ParkingBay* own = bayUnder(city, level.bay.position);
    ASSERT_NE(own, nullptr) << where(n, "the bay", level.bay) << " is no marked bay";
    EXPECT_TRUE(alongBay(level.bay.yaw, *own)) << where(n, "the bay", level.bay);
    piecesUsed.insert(pieceOf(*own));
    std::set<std::string> taken{own->id};
    for (const LevelPose& car : level.cars) {
      const ParkingBay* bay = bayUnder(city, car.position);
      if (!bay) {
        ADD_FAILURE() << where(n, "a parked car", car) << " stands in no bay";
        continue;
      }
      EXPECT_TRUE(alongBay(car.yaw, *bay)) << where(n, "a parked car", car) << " lies across it";
      EXPECT_TRUE(taken.insert(bay->id).second)
          << where(n, "a parked car", car) << " shares bay " << bay->id;
      for (const LevelPose& arrow : level.arrows)
        EXPECT_GT(std::hypot(arrow.position.x - car.position.x, arrow.position.z - car.position.z),
                  kArrowClear)
            << where(n, "a route arrow", arrow) << " leads into a parked car";
    }
  }
  std::set<std::string> pieces;
  for (const ParkingBay& bay : city.bays) pieces.insert(pieceOf(bay));
  for (const std::string& piece : pieces)
    EXPECT_TRUE(piecesUsed.contains(piece)) << piece << " has no park level";
}

}  // namespace
}  // namespace sp
