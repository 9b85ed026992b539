// A level started from the command line (`--play`, `--autopilot`) drives on
// the handling preset the career screen would have chosen for its mode: the
// park levels' clocks are fitted on park mode's simulator preset.
#include <gtest/gtest.h>

#include "app/Game.h"

namespace sp {
namespace {

TEST(PlayTarget, SelectsTheHandlingPresetOfItsMode) {
  struct Case {
    const char* state;
    HandlingPreset preset;
  };
  const Case cases[] = {
      {"TimeCity", HandlingPreset::SemiArcade},
      {"ParkCity", HandlingPreset::Simulator},
      {"DriftWF", HandlingPreset::Drift},
      {"FreeDA", HandlingPreset::SemiArcade},  // a fresh launch's: free rides choose their own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    GameOptions options;
    options.dataDir = SKIDPAD_DATA_DIR;
    Game game{options};
    game.start(1.0f / 60);
    game.play(PlayTarget::parse(c.state, std::nullopt));
    EXPECT_EQ(game.engine().vehicleSettings().handling, c.preset);
    game.quit();
  }
}

}  // namespace
}  // namespace sp
