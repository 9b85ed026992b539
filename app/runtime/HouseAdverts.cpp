/*
 * Translates the game's advert settings into those of the house advert provider and fills its list
 * of features with lines about maps and cars.
 */
#include "app/runtime/HouseAdverts.h"

#include "app/DataFolder.h"
#include "scenes/CarTemplates.h"
#include "scenes/SceneAdverts.h"

namespace sp {

std::unique_ptr<runtime::HouseAdProvider> makeHouseAdverts(const std::string& dataDir) {
  std::string dir = gameDataFolder(dataDir);
  AdSettings s = loadAdSettings(dir);
  runtime::HouseAdSettings house;
  house.loadSeconds = s.loadSeconds;
  house.showSeconds = s.showSeconds;
  house.failLoad = s.failLoad;
  house.failShow = s.failShow;
  if (s.provider == "none") house.offMessage = "adverts are switched off in adverts.table";
  const char* maps[] = {"Drive the city", "Race through the Seaport", "Slide across the Desert"};
  std::vector<CarEntry> cars = loadCars(dir);
  // Maps and cars take turns, a few cars apart each time.
  house.features.clear();
  // With thirty cars i takes 0, 7, 14, 21 and 28, which gives five map and car pairs, the fourth
  // starting again at the first map.
  for (size_t i = 0; i < cars.size(); i += 7) {
    house.features.push_back(maps[(i / 7) % 3]);
    house.features.push_back("The " + cars[i].name + " waits in your garage");
  }
  return std::make_unique<runtime::HouseAdProvider>(std::move(house));
}

}  // namespace sp
