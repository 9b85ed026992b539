// An animator blends its keys over the cycle, loops, holds while the game is
// paused and restarts the state it is asked for.
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Widgets.h"

namespace sp {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addScene(0, "Menu", [&](Engine& e) {
      GameObject& o = e.create("picture");
      image = &o.add<Image>();
      animator = &o.add<Animator>();
      // Rises 10 units and fades in over the first half of two seconds, back in the second.
      animator->states = {{"bob", 2, {{0, {}, 0}, {0.5f, {0, 10, 0}, 1}, {1, {}, 0}}},
                          {"still", 1, {{0, {4, 0, 0}, 0.5f}}}};
    });
    engine.LoadScene(0);
    engine.frame(0);
  }
  float height() const { return animator->gameObject().localPosition.y; }

  Store store;
  Engine engine{store};
  Image* image = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TheFirstStateBlendsItsKeysAndLoops) {
  struct Step {
    float seconds, height, alpha;
  };
  // From the start: a quarter, the peak, three quarters, and a whole cycle later the same.
  for (Step s : {Step{0.5f, 5, 0.5f}, {0.5f, 10, 1}, {0.5f, 5, 0.5f}, {2, 5, 0.5f}}) {
    engine.frame(s.seconds);
    EXPECT_NEAR(height(), s.height, 1e-4f);
    EXPECT_NEAR(image->color.a, s.alpha, 1e-4f);
  }
  EXPECT_EQ(animator->currentState(), "bob");
}

TEST_F(AnimatorTest, PlayRestartsAStateAtAPointOfItsCycle) {
  EXPECT_TRUE(animator->Play("bob", 1.25f));  // whole cycles drop away
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-6f);
  EXPECT_NEAR(height(), 5, 1e-4f);

  EXPECT_FALSE(animator->Play("spin", 0.5f));
  EXPECT_EQ(animator->currentState(), "bob");
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-6f);

  EXPECT_TRUE(animator->Play("still"));
  EXPECT_EQ(animator->gameObject().localPosition.x, 4);
  EXPECT_EQ(image->color.a, 0.5f);
}

TEST_F(AnimatorTest, APausedGameHoldsTheAnimation) {
  engine.frame(0.5f);
  engine.time().timeScale = 0;
  engine.frame(0.5f);
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-6f);
}

}  // namespace
}  // namespace sp
