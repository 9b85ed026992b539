// No label a player sees stays English in another language. The menu's tour
// (every screen the window's tour pictures, the showcase included) with the
// quit question, and every mode of every map with its windows (tutorial,
// pause, options, fail, win), are walked headless in English and again in
// each of the other eight languages; each label shown at each stop is
// compared with the same label of the English walk. Words left as they are
// fail unless they are a name, a sign or a figure: a car's, a language's or
// the game's name, "X", "II" and "x2", a number with its unit ("10,000",
// "0/4", "+12.8 s", "87 km/h"), or words the language's translation file
// itself keeps as the English (a translator's choice, as German keeps
// "Ultra"); and the one line the rules keep English everywhere, the open
// maps' drift level-won title.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/PlayTarget.h"
#include "app/runtime/MenuTour.h"
#include "core/Keys.h"
#include "locale/TextCatalog.h"
#include "locale/Texts.h"
#include "modes/DriftModeManagerSecond.h"
#include "modes/ParkModeManager.h"
#include "modes/TimeModeManager.h"
#include "platform/Bindings.h"
#include "platform/Widgets.h"
#include "scenes/CarTemplates.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Seen {
  std::string where, path, text;
};
using Walk = std::vector<Seen>;

std::string pathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// The labels shown: a hidden window's may hold words its code replaces when it opens.
void collect(const Engine& e, const std::string& where, Walk& out) {
  e.walk([&](GameObject& o) {
    const Label* l = o.get<Label>();
    if (l && o.layout && o.activeInHierarchy() && !o.destroyed())
      out.push_back({where, pathOf(o), l->text});
  });
}

void frames(Engine& e, int n) {
  for (int f = 0; f < n; ++f) e.frame(kFrame);
}

// Presses the shown button of that name; false when none shows.
bool press(Engine& e, std::string_view name) {
  GameObject* o = e.Find(name);
  Button* b = o ? o->get<Button>() : nullptr;
  if (!b || !click(*b)) return false;
  frames(e, 2);
  return true;
}

void walkMenu(std::string_view language, Walk& out) {
  Game game({});
  game.store().setString(keys::PreferredLanguage, language);
  game.start(kFrame);
  MenuTour tour("menu", {0, 3, 16});
  Engine& e = game.engine();
  while (tour.afterFrame(e, [&](const std::string& picture) { collect(e, picture, out); }))
    e.frame(kFrame);
  ASSERT_TRUE(press(e, "homeTab") && press(e, "quitButton"));
  collect(e, "menu quit question", out);
}

// A fresh save's first level of `state`: its tutorial, the drive, the pause
// panel and its options, then how the mode's level ends: time mode's fail
// and, after a restart, its win; park mode's win; the open maps' drift win
// (the city's drift win panel is the same).
void walkMap(std::string_view language, const std::string& state, Walk& out) {
  Game game({});
  game.store().setString(keys::PreferredLanguage, language);
  game.start(kFrame);
  game.play(PlayTarget::parse(state, "1"));
  Engine& e = game.engine();
  frames(e, 3);
  collect(e, state + " tutorial", out);
  ASSERT_TRUE(press(e, "closeTutorial")) << state;
  frames(e, 60 * 4);
  collect(e, state + " driving", out);
  ASSERT_TRUE(press(e, "pauseButton")) << state;
  collect(e, state + " pause", out);
  ASSERT_TRUE(press(e, "optionsButton")) << state;
  collect(e, state + " options", out);
  ASSERT_TRUE(press(e, "closeOptions") && press(e, "resumeButton")) << state;

  if (auto* time = e.FindObjectOfType<TimeModeManager>()) {
    time->startTime = 0;
    frames(e, 2);
    collect(e, state + " fail", out);
    ASSERT_TRUE(press(e, "failRestartButton")) << state;
    frames(e, 60 * 4);
    time = e.FindObjectOfType<TimeModeManager>();
    ASSERT_NE(time, nullptr);
    time->currentCheckpoint = static_cast<int>(time->currentLocations.size());
    time->startTime = 25;
  } else if (auto* park = e.FindObjectOfType<ParkModeManager>()) {
    park->currentparkPointForCurrentLevel = 30;
    frames(e, 1);
    collect(e, state + " in the bay", out);
    ASSERT_TRUE(press(e, "parkButton")) << state;
  } else if (auto* drift = e.FindObjectOfType<DriftModeManagerSecond>()) {
    drift->totalDriftPoint = 1000000;
    drift->startTime = 0.01f;
  } else {
    return;
  }
  frames(e, 60 * 8);
  collect(e, state + " win", out);
}

Walk walkAll(std::string_view language) {
  Walk out;
  walkMenu(language, out);
  for (const char* state :
       {"TimeCity", "ParkCity", "DriftCity", "TimeWF", "DriftWF", "TimeDA", "DriftDA"})
    walkMap(language, state, out);
  return out;
}

// A number, maybe signed, a fraction or a sum, with its unit symbol if any.
bool isFigure(const std::string& text) {
  static const std::regex figure(R"([-+/]?[0-9][0-9.,/ ]*( ?(s|km/h))?)");
  return std::regex_match(text, figure);
}

// The rules show the open maps' drift level-won line in English in every language.
bool englishByTheRules(const Seen& seen) {
  return (seen.where.starts_with("DriftWF") || seen.where.starts_with("DriftDA")) &&
         seen.path.ends_with("driftNextLevelPanel/levelCompText");
}

// What may read the same in `language` as in English.
std::set<std::string> keptAsEnglish(std::string_view language) {
  std::set<std::string> kept = {"SKIDPAD", "X", "II", "x2"};
  for (std::string_view name : kLanguageOwnNames) kept.emplace(name);
  for (const CarEntry& car : loadCars(SKIDPAD_DATA_DIR)) kept.insert(car.name);
  std::ostringstream warnings;
  TextCatalog catalog = TextCatalog::load(std::string(SKIDPAD_DATA_DIR) + "/locale", warnings);
  for (const std::string& id : catalog.ids()) {
    const std::string* english = catalog.text(id, "English");
    const std::string* translated = catalog.text(id, language);
    if (english && translated && *english == *translated) kept.insert(*english);
  }
  return kept;
}

TEST(UntranslatedLabels, NoScreenShowsEnglishWordsInAnotherLanguage) {
  const Walk english = walkAll("English");
  ASSERT_FALSE(english.empty());
  for (std::string_view language : kLanguages) {
    if (language == "English") continue;
    const Walk walk = walkAll(language);
    ASSERT_EQ(walk.size(), english.size()) << language << ": the walk met other labels";
    const std::set<std::string> kept = keptAsEnglish(language);
    std::set<std::string> reported;
    for (size_t i = 0; i < walk.size(); ++i) {
      const Seen& seen = walk[i];
      ASSERT_EQ(seen.path, english[i].path) << language << ", " << seen.where;
      if (seen.text != english[i].text || seen.text.empty() || isFigure(seen.text) ||
          kept.contains(seen.text) || englishByTheRules(seen))
        continue;
      if (reported.insert(seen.path + seen.text).second)
        ADD_FAILURE() << language << ", " << seen.where << ": " << seen.path << " shows \""
                      << seen.text << "\" as in English";
    }
  }
}

}  // namespace
}  // namespace sp
