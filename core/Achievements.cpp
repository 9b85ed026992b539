#include "core/Achievements.h"

#include <array>
#include <utility>

#include "core/Keys.h"
#include "core/StaticScript.h"

namespace sp {

bool achievementOpen(const Store& store, int number) {
  return store.getString(keys::achievement(number)) == keys::NotFinished;
}

void reachChain(StaticScript& statics, const Store& store,
                std::initializer_list<AchievementCheck> chain) {
  for (const AchievementCheck& c : chain) {
    if (c.condition && achievementOpen(store, c.number)) {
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

const char* collectedWord(std::string_view language) {
  static constexpr std::array<std::pair<std::string_view, const char*>, 9> kWords{{
      {"English", "Collected"},
      {"Turkish", "Alındı"},
      {"Spanish", "Recogido"},
      {"French", "Collecté"},
      {"Indian", "जुटाया हुआ"},
      {"Russian", "собранный"},
      {"German", "Gesammelt"},
      {"Portuguese", "Coletado"},
      {"Italian", "Raccolto"},
  }};
  for (const auto& [lang, word] : kWords)
    if (lang == language) return word;
  return nullptr;
}

}  // namespace sp
