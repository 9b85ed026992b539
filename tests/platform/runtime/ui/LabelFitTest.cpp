// Every label's text fits its rectangle in every language, on a 16:9 screen,
// a phone's wider one and a tablet's 4:3, small and large, measured with the
// window's own rasteriser and fitting rule (its font shrinking or the text
// wrapping where the rectangle allows). The menu is also walked for the texts
// it sets as the player goes: every car's name and price, every paint's
// price, every career title and the largest money the display can show.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "app/Game.h"
#include "app/PlayTarget.h"
#include "core/Keys.h"
#include "locale/Texts.h"
#include "menu/GarageManager.h"
#include "platform/Bindings.h"
#include "platform/Widgets.h"
#include "platform/runtime/ui/TextFit.h"
#include "platform/runtime/ui/UiLayer.h"
#include "scenes/CarTemplates.h"

namespace sp::runtime {
namespace {

struct Shown {
  std::string text;
  int fontSize;
  float width, height;
  friend auto operator<=>(const Shown&, const Shown&) = default;
};

// Each text with its label's size, and where one of them was seen.
using Labels = std::map<Shown, std::string>;

void collect(const Engine& engine, const std::string& where, Labels& out) {
  engine.walk([&](GameObject& o) {
    const Label* l = o.get<Label>();
    if (!l || l->text.empty() || !o.layout) return;
    out.emplace(Shown{l->text, l->fontSize, o.layout->width - l->indent, o.layout->height},
                where + " " + o.name());
  });
}

void press(Engine& e, std::string_view name) {
  GameObject* o = e.Find(name);
  Button* b = o ? o->get<Button>() : nullptr;
  ASSERT_TRUE(b && click(*b)) << "cannot press " << name;
  e.frame(1.0f / 60);
}

void walkMenu(std::string_view language, Labels& out) {
  Game game({});
  Engine& e = game.engine();
  game.store().setString(keys::PreferredLanguage, language);
  game.store().setString(keys::FreeModeIsUnlocked, "");
  game.store().setInt(keys::PlayerCredit, INT_MAX);
  game.store().setInt(keys::PlayerCoin, INT_MAX);
  game.start(1.0f / 60);
  e.frame(1.0f / 60);
  collect(e, "menu with the most money", out);

  press(e, "careerTab");
  const std::pair<const char*, std::vector<const char*>> modes[] = {
      {"TimeMode", {"LeftCityButton", "WaterfrontButton", "DriftarenaButton"}},
      {"ParkMode", {"MiddleCityButton"}},
      {"DriftMode", {"LeftCityButton", "WaterfrontButton", "DriftarenaButton"}},
      {"FreeMode", {"LeftCityButton", "WaterfrontButton", "DriftarenaButton"}}};
  for (const auto& [mode, maps] : modes) {
    press(e, mode);
    collect(e, std::string("career ") + mode, out);
    for (const char* map : maps) {
      press(e, map);
      collect(e, std::string("career ") + mode + " " + map, out);
      press(e, "back");
    }
    press(e, "back");
  }

  press(e, "garageTab");
  for (size_t car = 0; car < kCarCount; ++car) {
    collect(e, "garage car " + std::to_string(car), out);
    press(e, "nextCar");
  }
  press(e, "carPaintButton");
  GarageManager* garage = e.FindObjectOfType<GarageManager>();
  ASSERT_NE(garage, nullptr);
  for (const char* kind : {"Normal", "Matte", "Chrome"}) {
    press(e, kind);
    for (int paint = 0; paint < 12; ++paint) {
      garage->SelectColor(paint);
      e.frame(1.0f / 60);
      collect(e, std::string("garage paint ") + kind + " " + std::to_string(paint), out);
    }
    press(e, "colorOptsBack");
  }
}

// The menu and every mode of every map, in `language`.
Labels labelsIn(std::string_view language) {
  Labels out;
  walkMenu(language, out);
  for (const char* state :
       {"TimeCity", "ParkCity", "DriftCity", "TimeWF", "DriftWF", "TimeDA", "DriftDA"}) {
    Game game({});
    game.store().setString(keys::PreferredLanguage, language);
    game.start(1.0f / 60);
    collect(game.engine(), "menu", out);
    game.play(PlayTarget::parse(state, "1"));
    for (int f = 0; f < 3; ++f) game.engine().frame(1.0f / 60);
    collect(game.engine(), state, out);
  }
  return out;
}

TEST(LabelFit, EveryTextFitsItsLabelInEveryLanguageOnWidePhoneAndTabletScreens) {
  TextRasterizer text;
  // 16:9 large and small; phones of 19.5:9 and 20:9 fit the frame at the same
  // scales; a tablet's 4:3, whose width sets a smaller scale.
  std::set<float> scales;
  for (auto [w, h] :
       {std::pair{1920, 1080}, {1280, 720}, {2340, 1080}, {1600, 720}, {1024, 768}, {2048, 1536}})
    scales.insert(UiFrame::fit(w, h).scale);
  for (std::string_view language : kLanguages) {
    for (const auto& [label, where] : labelsIn(language)) {
      for (float s : scales) {
        int size = std::clamp(static_cast<int>(std::lround(static_cast<float>(label.fontSize) * s)),
                              1, TextRasterizer::kMaxPixelSize);
        FittedText f = fitText(text, label.text, size, label.width * s, label.height * s);
        EXPECT_TRUE(f.fits) << language << ", " << where << " at scale " << s << ": \""
                            << label.text << "\" in " << label.width << " x " << label.height;
      }
    }
  }
}

}  // namespace
}  // namespace sp::runtime
