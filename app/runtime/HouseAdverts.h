// The window's advertising provider, set up from the game's data: the
// settings of adverts.table, and the game's maps and cars as what the house
// adverts present.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/ads/HouseAds.h"

namespace sp {

// Throws DataError when adverts.table or cars.table is damaged.
std::unique_ptr<runtime::HouseAdProvider> makeHouseAdverts(const std::string& dataDir);

}  // namespace sp
