// When the sun's cached square moves and where it lies.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/render/ShadowSquare.h"

namespace sp::runtime {
namespace {

using Move = ShadowSquare::Move;

TEST(ShadowSquare, StaysWhileItCoversTheViewAndMovesOnAGridWhenItStrays) {
  // Medium's square: 60 m each side of its centre, 768 texels, a 10 m grid.
  ShadowSquare square(60, 768);
  ASSERT_FLOAT_EQ(square.step(), 10);
  struct Case {
    std::optional<LightPoint> drawn;
    LightPoint wanted;
    Move move;
    LightPoint centre;
  };
  const Case cases[] = {
      {std::nullopt, {3.2f, -7.9f}, Move::AtOnce, {0, -10}},  // nothing drawn yet
      {LightPoint{0, 0}, {19, -19.9f}, Move::Stay, {0, 0}},   // within a third of the half side
      {LightPoint{100, 50}, {100, 50}, Move::Stay, {100, 50}},
      {LightPoint{0, 0}, {20.5f, 0}, Move::Spread, {20, 0}},    // past it along one axis
      {LightPoint{0, 0}, {-24, 26}, Move::Spread, {-20, 30}},   // along both
      {LightPoint{0, 0}, {3, -39.9f}, Move::Spread, {0, -40}},  // still covered near the car
      {LightPoint{0, 0}, {41, 0}, Move::AtOnce, {40, 0}},       // a jump: the car is near the edge
      {LightPoint{0, 0}, {-500, 260}, Move::AtOnce, {-500, 260}},  // a retry across the map
  };
  for (const Case& c : cases) {
    ShadowSquare::Plan plan = square.plan(c.drawn, c.wanted);
    EXPECT_EQ(plan.move, c.move) << c.wanted.x << ", " << c.wanted.y;
    EXPECT_NEAR(plan.centre.x, c.centre.x, 1e-4f) << c.wanted.x << ", " << c.wanted.y;
    EXPECT_NEAR(plan.centre.y, c.centre.y, 1e-4f) << c.wanted.x << ", " << c.wanted.y;
  }
}

TEST(ShadowSquare, NewCentresLieOnWholeTexelsNearWhatTheViewWants) {
  // Sizes whose sixth is no whole number of texels: the grid rounds to texels.
  for (auto [half, texels] : {std::pair{60.0f, 768}, {80.0f, 1280}, {100.0f, 1536}}) {
    ShadowSquare square(half, texels);
    for (float x = -700; x < 700; x += 37.3f) {
      LightPoint wanted{x, x * -0.61f + 11};
      ShadowSquare::Plan plan = square.plan(std::nullopt, wanted);
      for (float c : {plan.centre.x, plan.centre.y}) {
        float texels = c / square.texel();
        EXPECT_NEAR(texels, std::round(texels), 1e-2f) << half << " m: " << c;
      }
      // Within half a step, so the view travels a good way before the next move.
      EXPECT_LE(std::abs(plan.centre.x - wanted.x), square.step() / 2 + 1e-3f);
      EXPECT_LE(std::abs(plan.centre.y - wanted.y), square.step() / 2 + 1e-3f);
      EXPECT_EQ(square.plan(plan.centre, wanted).move, Move::Stay);
    }
  }
}

}  // namespace
}  // namespace sp::runtime
