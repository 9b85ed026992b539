/*
 * Turns a finished level's result into stored money, stars, counts and achievements, then leads
 * back to the menu. The functions keep no state of their own: totals live in the Store, and the
 * achievement tests use the new total that addInt returns.
 */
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

void countFullMarks(Engine& engine, StaticScript* statics, std::string_view state, int level,
                    std::string_view modeCount, const std::array<CountAchievement, 3>& chain) {
  Store& store = engine.store();
  std::string marker = keys::fullMarks(state, level, engine.activeScene().index);
  // Only the marker's presence counts, not its value, so replaying a level with full marks changes
  // neither count.
  if (store.hasKey(marker)) return;
  int full = store.addInt(modeCount, 1);
  store.setInt(marker, 1);
  // With a chain of {18, 5}, {19, 15}, {20, 30}, a count of 15 meets the first two conditions and
  // not the third.
  if (statics)
    reachChain(*statics, store,
               {{chain[0].number, full >= chain[0].atLeast},
                {chain[1].number, full >= chain[1].atLeast},
                {chain[2].number, full >= chain[2].atLeast}});
  int all = store.addInt(keys::AllLevels3Star, 1);
  if (statics) reachEach(*statics, store, {{24, all >= 150}});
}

void leaveForMenu(Engine& engine) {
  engine.store().setString(keys::LoadWay, "Normal");
  engine.vehicleSettings().handling = HandlingPreset::SemiArcade;
  engine.LoadScene(0);
}

}  // namespace sp
