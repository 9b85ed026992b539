// Every label's text fits its rectangle in every language, on a 16:9 screen
// and on a phone's wider one, small and large, measured with the window's own
// rasteriser and fitting rule (its font shrinking or the text wrapping where
// the rectangle allows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "app/Game.h"
#include "app/PlayTarget.h"
#include "core/Keys.h"
#include "locale/Texts.h"
#include "platform/Widgets.h"
#include "platform/runtime/ui/TextFit.h"
#include "platform/runtime/ui/UiLayer.h"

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

// The menu and every mode of every map, in `language`.
Labels labelsIn(std::string_view language) {
  Labels out;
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

TEST(LabelFit, EveryTextFitsItsLabelInEveryLanguageOnWideAndPhoneScreens) {
  TextRasterizer text;
  // 16:9 large and small; phones of 19.5:9 and 20:9 fit the frame at the same scales.
  std::set<float> scales;
  for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {2340, 1080}, {1600, 720}})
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
