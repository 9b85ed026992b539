// A language switch in the menu, as a language button does it: every label
// of the six menu groups, the screens' other labels and the 103 of the
// achievements list re-labelled from the translation files. The argument
// alternates between two languages (Latin against Devanagari texts), so
// every switch changes every label.
// The second benchmark adds the window's cost of the new texts: the menu's
// draw list built once after the switch, every text shaped and rendered anew.
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "locale/LanguageScript.h"
#include "platform/runtime/ui/UiLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

sp::LanguageScript& menuLanguage(sp::Game& game) {
  game.start(kFrame);
  return *game.engine().FindObjectOfType<sp::LanguageScript>();
}

void BM_LanguageSwitch(benchmark::State& state) {
  sp::Game game({});
  sp::LanguageScript& language = menuLanguage(game);
  const char* keys[] = {"German", "Indian"};
  size_t labels = 0;
  for (const auto* group : {&language.careerTexts, &language.garageTexts, &language.optionsText,
                            &language.homeOtherTexts, &language.tipsTexts, &language.infoTexts,
                            &language.achievementsTexts})
    for (const auto& l : *group) labels += l ? 1 : 0;
  labels += language.otherTexts.size();
  int i = 0;
  for (auto _ : state) {
    const char* key = keys[i++ & 1];
    language.ChangeToNewLanguage(key);
    language.ChangeAchsTexts(key);
  }
  state.counters["labels"] = static_cast<double>(labels);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LanguageSwitch);

void BM_LanguageSwitchDrawn(benchmark::State& state) {
  sp::Game game({});
  sp::LanguageScript& language = menuLanguage(game);
  sp::runtime::TextRasterizer text;
  sp::runtime::UiLayer ui(text);
  sp::runtime::UiDrawList list;
  // The achievements list open over the home screen, as a player would see the switch land.
  game.engine().walk([](sp::GameObject& o) {
    if (o.name() == "Achievements") o.SetActive(true);
  });
  const char* keys[] = {"Russian", "Indian"};
  int i = 0;
  for (auto _ : state) {
    const char* key = keys[i++ & 1];
    language.ChangeToNewLanguage(key);
    language.ChangeAchsTexts(key);
    ui.build(game.engine(), 1920, 1080, list);
    state.PauseTiming();
    text.clear();  // a new language's texts are never in the cache yet
    state.ResumeTiming();
  }
  state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_LanguageSwitchDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
