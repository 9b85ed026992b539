// The pause key clicks the pause button in play and the resume button while
// the pause panel shows, through the buttons' own bindings.
#include <gtest/gtest.h>

#include "app/runtime/PauseKey.h"
#include "scenes/SceneKit.h"

namespace sp {
namespace {

// The pause wiring of a map scene: the button on the HUD shows the panel,
// the panel's resume button hides it again.
class PauseKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addScene(0, "Menu", [](Engine& e) { kit::panel(e, "Canvas", nullptr, {}); });
    engine.addScene(1, "City", [this](Engine& e) {
      GameObject& canvas = kit::panel(e, "Canvas", nullptr, {0, 0, 1920, 1080});
      GameObject& hud = kit::panel(e, "hud", &canvas, {0, 0, 1920, 1080});
      panel = &kit::panel(e, "pausePanel", &canvas, {560, 180, 800, 720}, false);
      pause = &kit::button(e, "pauseButton", &hud, {20, 20, 120, 120}, "II");
      kit::bind(*pause, *panel, "SetActive", true);
      Button& resume = kit::button(e, "resumeButton", panel, {100, 80, 600, 120}, "Resume");
      kit::bind(resume, *panel, "SetActive", false);
      options = &kit::panel(e, "inGameOptions", &canvas, {360, 120, 1200, 840}, false);
      Button& back = kit::button(e, "closeOptions", options, {860, 680, 300, 120}, "Back");
      kit::bind(back, *options, "SetActive", false);
    });
    load(1);
  }
  void load(int scene) {
    engine.LoadScene(scene);
    engine.frame(1.0f / 60);
  }
  Store store;
  Engine engine{store};
  GameObject* panel = nullptr;
  GameObject* options = nullptr;
  Button* pause = nullptr;
};

TEST_F(PauseKeyTest, OverTheOptionsTheKeyGoesBackFirst) {
  ASSERT_TRUE(togglePause(engine));
  options->SetActive(true);
  EXPECT_TRUE(togglePause(engine));
  EXPECT_FALSE(options->activeSelf());
  EXPECT_TRUE(panel->activeSelf()) << "the pause panel stays until the next press";
}

TEST_F(PauseKeyTest, EachPressFlipsThePausePanel) {
  for (bool shown : {true, false, true, false}) {
    EXPECT_TRUE(togglePause(engine));
    EXPECT_EQ(panel->activeSelf(), shown);
    engine.frame(1.0f / 60);
  }
}

TEST_F(PauseKeyTest, DoesNothingWithoutAPressableButton) {
  pause->interactable = false;
  EXPECT_FALSE(togglePause(engine));
  EXPECT_FALSE(panel->activeSelf());

  load(0);
  EXPECT_FALSE(togglePause(engine));
}

}  // namespace
}  // namespace sp
