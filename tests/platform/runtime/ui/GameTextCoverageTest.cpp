// Every text the game can put on screen has a glyph for each of its
// characters in the fonts the window draws with: no tofu boxes in any of the
// nine languages.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "app/PlayTarget.h"
#include "core/Format.h"
#include "locale/TextCatalog.h"
#include "locale/Texts.h"
#include "platform/Widgets.h"
#include "platform/runtime/text/TextRasterizer.h"

namespace sp::runtime {
namespace {

void collectLabels(const Engine& engine, std::set<std::string>& out) {
  engine.walk([&](GameObject& o) {
    for (const Label* l : o.getAll<Label>())
      if (!l->text.empty()) out.insert(l->text);
  });
}

// Every label of the menu and of each map in one of its modes, inactive ones included.
std::set<std::string> sceneTexts() {
  std::set<std::string> out;
  for (const char* state : {"TimeCity", "TimeWF", "TimeDA"}) {
    Game game({});
    game.start(1.0f / 60);
    collectLabels(game.engine(), out);
    game.play(PlayTarget::parse(state, "1"));
    for (int f = 0; f < 3; ++f) game.engine().frame(1.0f / 60);
    collectLabels(game.engine(), out);
  }
  return out;
}

std::set<std::string> localeTexts() {
  std::set<std::string> out;
  for (std::string_view language : kLanguages) out.insert(std::string(language));
  for (const TextRow* row : {&texts::Collected, &texts::LevelPrefix, &texts::Completed,
                             &texts::TimeCityDone, &texts::TimeSeaportDone, &texts::TimeDesertDone})
    for (std::string_view text : *row) out.insert(std::string(text));
  // Every text of the translation files, in every language.
  std::ostringstream warnings;
  TextCatalog catalog = TextCatalog::load(std::string(SKIDPAD_DATA_DIR) + "/locale", warnings);
  for (const std::string& id : catalog.ids())
    for (std::string_view language : kLanguages) out.insert(*catalog.text(id, language));
  return out;
}

// What the game's number formats write: clocks, money, health, flight points.
std::set<std::string> numberTexts() {
  return {
      format00(123.45) + " s", format00(-0.5) + "s", formatN0(-1234567890), "+150", "/100", "x2"};
}

TEST(GameTextCoverage, TheFontsCoverEveryTextTheGameShows) {
  TextRasterizer text;
  std::set<std::string> scenes = sceneTexts();
  // The menu's achievements and a map's panels were both gathered.
  ASSERT_TRUE(scenes.contains("Buy all cars") && scenes.contains("Don't show again"));
  for (const std::set<std::string>& texts : {scenes, localeTexts(), numberTexts()})
    for (const std::string& t : texts) EXPECT_TRUE(text.covers(t)) << '"' << t << '"';
}

}  // namespace
}  // namespace sp::runtime
