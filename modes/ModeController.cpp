#include "modes/ModeController.h"

#include "core/Achievements.h"
#include "core/Keys.h"
#include "platform/Engine.h"

namespace sp {

void payLevelCash(Engine& engine, StaticScript* statics, int cash) {
  Store& store = engine.store();
  store.addInt(keys::PlayerCredit, cash);
  int total = store.addInt(keys::TotalEarnedPlayerCredit, cash);
  if (statics)
    reachChain(*statics, store,
               {{46, total >= 100000}, {47, total >= 500000}, {48, total >= 1000000}});
}

void recordLevelStars(Store& store, std::string_view result, int stars) {
  store.setInt(result, stars);
  if (store.addInt(keys::AllStarsCount, stars) >= 20) store.setString(keys::FreeModeIsUnlocked, "");
}

void leaveForMenu(Engine& engine) {
  engine.store().setString(keys::LoadWay, "Normal");
  engine.vehicleSettings().handling = HandlingPreset::SemiArcade;
  engine.LoadScene(0);
}

}  // namespace sp
