#include "menu/LevelScript.h"

#include <span>

#include "core/Keys.h"
#include "menu/MenuObjects.h"

namespace sp {
namespace {

struct Slot {
  size_t filled, empty;
};
// In the order the slots fill up.
constexpr Slot kParkSlots[] = {{6, 8}, {0, 3}, {1, 4}, {2, 5}, {7, 9}};
constexpr Slot kStarSlots[] = {{0, 3}, {1, 4}, {2, 5}};
constexpr size_t kParkOnlyImages[] = {6, 7, 8, 9};
constexpr std::string_view kParkState = "ParkCity";

}  // namespace

SP_DESCRIBE(LevelScript, 0) {
  c.field("level", &LevelScript::level)
      .field("stars", &LevelScript::stars)
      .field("levelStars", &LevelScript::levelStars);
  c.op("RefreshThisLevelStar", &LevelScript::RefreshThisLevelStar)
      .op("GetLevelStars", &LevelScript::GetLevelStars);
}

void LevelScript::RefreshThisLevelStar(std::string state) {
  Store& store = engine().store();
  levelStars = store.getInt(keys::levelResult(state, level));
  auto image = [&](size_t i) { return i < stars.size() ? stars[i] : ObjectRef(); };
  auto fill = [&](std::span<const Slot> slots, int result) {
    for (size_t s = 0; s < slots.size(); ++s) {
      bool filled = static_cast<int>(s) < result;
      menu::show(image(slots[s].filled), filled);
      menu::show(image(slots[s].empty), !filled);
    }
  };
  // The layout follows the list the player is looking at, which the stored
  // selection names; a result outside the layout's range leaves the stars.
  if (store.getString(keys::CurrentState) == kParkState) {
    if (levelStars >= 0 && levelStars <= 5) fill(kParkSlots, levelStars);
    return;
  }
  if (levelStars >= 0 && levelStars <= 3) fill(kStarSlots, levelStars);
  if (stars.size() >= 10)
    for (size_t i : kParkOnlyImages) menu::show(image(i), false);
}

}  // namespace sp
