// What the in-game manager needs of every mode controller: the level it
// plays, and where each level's car starts.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

namespace sp {
class StaticScript;
class Store;
}  // namespace sp

namespace sp {

class ModeController : public Behaviour {
 public:
  int currentLevel = 0;  // from 1
  // The spawn point object of a level (from 1), or nullptr when the
  // controller's lists have no such level.
  virtual GameObject* spawnPoint(int level) const = 0;
  virtual int levelCount() const = 0;
};

// The entry of `level` in a per-level list (index level - 1), or an empty
// value when the list has no such level.
template <class T>
T levelEntry(const std::vector<T>& list, int level) {
  if (level < 1 || static_cast<size_t>(level) > list.size()) return T{};
  return list[static_cast<size_t>(level - 1)];
}
// In a list of objects (spawn points, places), the object, or nullptr.
inline GameObject* levelEntry(const std::vector<ObjectRef>& list, int level) {
  return levelEntry<ObjectRef>(list, level).get();
}

// Pays a finished level's cash into the purse and the lifetime total, then
// reaches the lifetime-earnings achievements the total has passed (without
// the persistent object, only the money moves).
void payLevelCash(Engine& engine, StaticScript* statics, int cash);

// Keeps `stars` as the level's result (its key `result`) and counts them
// into the stars of all levels; the twentieth of those unlocks free mode.
void recordLevelStars(Store& store, std::string_view result, int stars);

// An achievement of a mode's count: reached once the count is at least `atLeast`.
struct CountAchievement {
  int number;
  int atLeast;
};

// A level's first full marks (of `level` in state `state` on this scene),
// counted once a level: one more for the mode (`modeCount`, whose three
// achievements `chain` tests in order) and one more over all modes, whose
// 150th reaches its achievement. Without the persistent object only the
// counts move.
void countFullMarks(Engine& engine, StaticScript* statics, std::string_view state, int level,
                    std::string_view modeCount, const std::array<CountAchievement, 3>& chain);

// Leaves a map for the menu as a finished level does: the normal way in and
// the semi-arcade handling the menu drives with.
void leaveForMenu(Engine& engine);

}  // namespace sp
