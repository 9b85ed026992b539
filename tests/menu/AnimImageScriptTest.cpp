// Each animated picture of the menu restarts the state its animator plays at
// a point of the cycle drawn from the game's random source, so pictures that
// share an animation do not move in step.
#include <gtest/gtest.h>

#include <set>

#include "menu/AnimImageScript.h"
#include "platform/Widgets.h"

namespace sp {
namespace {

TEST(AnimImageScript, EachPictureStartsItsPlayingStateAtItsOwnRandomPoint) {
  Store store;
  Engine engine(store);
  std::vector<Animator*> animators;
  engine.addScene(0, "Menu", [&](Engine& e) {
    for (int i = 0; i < 5; ++i) {
      GameObject& o = e.create("sparkle");
      o.add<Image>();
      Animator& a = o.add<Animator>();
      a.states = {{"twinkle", 3, {{0, {}, 0}, {1, {}, 1}}}, {"pulse", 2, {{0, {}, 1}}}};
      if (i == 4) a.Play("pulse");  // the script keeps the state playing, not the first
      o.add<AnimImageScript>();
      animators.push_back(&a);
    }
  });
  engine.random().seed(7);
  engine.LoadScene(0);
  engine.frame(0);

  Random draws(7);
  std::set<float> starts;
  for (Animator* a : animators) {
    float expected = draws.value();
    EXPECT_FLOAT_EQ(a->normalizedTime(), expected);
    EXPECT_GE(a->normalizedTime(), 0);
    EXPECT_LT(a->normalizedTime(), 1);
    starts.insert(a->normalizedTime());
  }
  EXPECT_EQ(starts.size(), animators.size());
  EXPECT_EQ(animators[0]->currentState(), "twinkle");
  EXPECT_EQ(animators[4]->currentState(), "pulse");
}

}  // namespace
}  // namespace sp
