// The menu's achievements list in the window: the wheel, a finger's drag and
// the Page Up / Page Down / Home / End keys move it, and it opens at its
// start again after it was closed.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/Game.h"
#include "core/Keys.h"
#include "platform/Bindings.h"
#include "platform/ScrollView.h"
#include "platform/runtime/ui/UiLayer.h"

namespace sp::runtime {
namespace {

class MenuListScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.start(1.0f / 60);
    press("achButton");
    list = game.engine().Find("ach")->get<ScrollView>();
    ASSERT_NE(list, nullptr);
    rebuild();
    ui.onMouseMove({kX, kY, 0, false, false});
  }
  void press(const char* name) {
    ASSERT_TRUE(click(*game.engine().Find(name)->get<Button>()));
    game.engine().frame(1.0f / 60);
    rebuild();
  }
  void rebuild() { ui.build(game.engine(), 1920, 1080, drawn); }
  void key(int32_t code) {
    ui.onKey({code, 0, true, false, 0});
    rebuild();
  }
  void touch(TouchPhase phase, float y) {
    ui.onTouch({3, kX, y, phase});
    rebuild();
  }

  static constexpr float kX = 960, kY = 600;  // over the list, at 1920 x 1080
  TextRasterizer text;
  UiLayer ui{text};
  UiDrawList drawn;
  Game game{{}};
  ScrollView* list = nullptr;
};

TEST_F(MenuListScrollTest, WheelDragAndKeysMoveTheListAndItReopensAtItsStart) {
  EXPECT_EQ(list->position(), 0);
  ui.onMouseWheel(0, -1);
  EXPECT_GT(list->position(), 0);

  key(SDLK_END);
  EXPECT_EQ(list->position(), 1);
  key(SDLK_HOME);
  EXPECT_EQ(list->position(), 0);
  key(SDLK_PAGEDOWN);
  EXPECT_NEAR(list->offset(), list->viewHeight(), 0.5f);  // one page on
  key(SDLK_PAGEUP);
  EXPECT_EQ(list->position(), 0);

  // A finger 400 units up the list moves it 400 units on, and collects nothing.
  int collected = game.engine().store().getInt(keys::NotCollectedAchsInt);
  touch(TouchPhase::Began, 900);
  touch(TouchPhase::Moved, 700);
  touch(TouchPhase::Moved, 500);
  touch(TouchPhase::Ended, 500);
  EXPECT_NEAR(list->offset(), 400, 0.5f);
  EXPECT_EQ(game.engine().store().getInt(keys::NotCollectedAchsInt), collected);

  press("closeAchievements");
  press("achButton");
  EXPECT_EQ(list->position(), 0);
}

}  // namespace
}  // namespace sp::runtime
