/*
 * Tests stored achievement states against conditions and hands those reached to
 * StaticScript::Achieving, which changes the state so they stop being open.
 */
#include "core/Achievements.h"

#include "core/Keys.h"
#include "core/StaticScript.h"

namespace sp {

bool achievementOpen(const Store& store, int number) {
  const StoreValue* v = store.find(keys::achievement(number));
  // A missing key or a value of another type counts as not open.
  const auto* state = v ? std::get_if<std::string>(v) : nullptr;
  return state && *state == keys::NotFinished;
}

void reachChain(StaticScript& statics, const Store& store,
                std::initializer_list<AchievementCheck> chain) {
  for (const AchievementCheck& c : chain) {
    if (c.condition && achievementOpen(store, c.number)) {
      // Numbers start at 1, Achieving's index at 0.
      statics.Achieving(c.number - 1);
      return;
    }
  }
}

void reachEach(StaticScript& statics, const Store& store,
               std::initializer_list<AchievementCheck> checks) {
  for (const AchievementCheck& c : checks)
    if (c.condition && achievementOpen(store, c.number)) statics.Achieving(c.number - 1);
}

}  // namespace sp
