/*
 * Gives the menu two shortcuts that both go through play(), which stores the chosen state and
 * level and then loads that state's scene. Start sets the labels and the lock once from the store.
 * The button handlers read the store again when pressed, so the level is worked out afresh at that
 * moment.
 */
#include "menu/QuickPlay.h"

#include <string>

#include "core/Keys.h"
#include "core/PlayableStates.h"

namespace sp {
namespace {

constexpr std::string_view kTimeCity = "TimeCity", kFreeCity = "FreeCity";

void play(Engine& engine, std::string_view state, int level) {
  const PlayableState* s = findPlayableState(state);
  storeChoice(engine.store(), *s, level);
  engine.LoadScene(s->scene);
}

}  // namespace

SP_DESCRIBE(QuickPlay, 0) {
  c.field("timeTrialButtonText", &QuickPlay::timeTrialButtonText)
      .field("freeRoamButton", &QuickPlay::freeRoamButton)
      .field("freeRoamButtonText", &QuickPlay::freeRoamButtonText);
  c.op("PlayTimeTrial", &QuickPlay::PlayTimeTrial).op("PlayFreeRoam", &QuickPlay::PlayFreeRoam);
}

int QuickPlay::nextTimeLevel() const {
  int levels = findPlayableState(kTimeCity)->levels;
  // With at least one star on levels 1 and 2 and a result of 0 on level 3, the search stops at 3.
  for (int level = 1; level <= levels; ++level)
    if (engine().store().getInt(keys::levelResult(kTimeCity, level)) < 1) return level;
  return levels;
}

void QuickPlay::Start() {
  if (Label* t = timeTrialButtonText.get())
    t->text = "TIME TRIAL " + std::to_string(nextTimeLevel());
  bool unlocked = engine().store().hasKey(keys::FreeModeIsUnlocked);
  if (Button* b = freeRoamButton.get()) b->interactable = unlocked;
  if (Label* t = freeRoamButtonText.get()) t->text = unlocked ? "FREE ROAM" : "FREE ROAM: 20 STARS";
}

void QuickPlay::PlayTimeTrial() { play(engine(), kTimeCity, nextTimeLevel()); }

void QuickPlay::PlayFreeRoam() {
  // Checked here as well as on the button, so a call by any other route does nothing while the key
  // is missing.
  if (engine().store().hasKey(keys::FreeModeIsUnlocked)) play(engine(), kFreeCity, 1);
}

}  // namespace sp
