// The scenes' rewarded adverts: the settings of adverts.table, the menu's
// watch button and advert manager, and the map scenes' manager behind the
// result panels' reward buttons.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace sp {

struct AdSettings {
  std::string unitId;
  std::string provider;      // "house" or "none"
  float loadSeconds = 1.5f;  // house adverts: a load's delay
  float showSeconds = 5;     // house adverts: how long one plays
  bool failLoad = false, failShow = false;
};

// Throws DataError naming the setting that is missing or wrong.
AdSettings loadAdSettings(const std::string& dataDir);

// After the menu is built: "Watch and Earn:" and the watch button on the home screen.
void addMenuAdverts(Engine& e, const std::string& dataDir);
// After a map scene is built: every reward button of the in-game manager's list
// watches an advert.
void addInGameAdverts(Engine& e, const std::string& dataDir);

}  // namespace sp
