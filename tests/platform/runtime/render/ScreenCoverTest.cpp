// What solid boxes hide of a view: an eye at the origin looking along +Z,
// 1280 x 720, 60 degrees up and down.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/render/ScreenCover.h"

namespace sp::runtime {
namespace {

constexpr float kTanY = 0.57735f, kTanX = kTanY * 16 / 9;

SolidBox box(float x0, float x1, float z0, float z1, float bottom, float top) {
  return {{Vec3{x0, bottom, z0}, Vec3{x1, bottom, z0}, Vec3{x1, bottom, z1}, Vec3{x0, bottom, z1}},
          top};
}

ScreenCover coverOf(std::initializer_list<SolidBox> boxes) {
  ScreenCover cover;
  cover.begin(Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 500) * Mat4::lookAt({0, 0, 0}, {0, 0, 1}),
              {0, 0, 0}, 0.3f, 720);
  for (const SolidBox& b : boxes) cover.add(b);
  return cover;
}

int bandAt(float ndcX) {
  return static_cast<int>(std::floor((ndcX + 1) * 0.5f * ScreenCover::kBands));
}

TEST(ScreenCover, HidesOnlyWhatIsWhollyBehindNearerBoxes) {
  // A wall 20 m wide and 12 m high 20 m ahead, and a row of buildings along
  // the right that starts behind the eye.
  ScreenCover cover = coverOf({box(-10, 10, 20, 22, -2, 10), box(3, 8, -5, 30, -2, 6)});
  struct Case {
    Vec3 centre;
    float radius;
    bool hidden;
  };
  const Case cases[] = {
      {{0, 2, 40}, 1, true},      // behind the wall
      {{0, 2, 10}, 1, false},     // in front of it
      {{0, 2, 21}, 1.5f, false},  // reaching out of it towards the eye
      {{0, 20, 40}, 1, false},    // above it
      {{-22, 2, 40}, 3, false},   // reaching past its end
      {{14, 1, 35}, 1, true},     // behind the row on the right, which starts behind the eye
      {{14, 1, 15}, 1, false},    // behind it too, but nearer than its far end
      {{1, 1, 15}, 1, false},     // in the street between them
  };
  for (const Case& c : cases)
    EXPECT_EQ(cover.hides(c.centre, c.radius), c.hidden)
        << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;

  // Walls of the buildings further off, as boxes a few centimetres thick.
  struct Wall {
    Bounds box;
    bool hidden;
  };
  const Wall walls[] = {
      {{{-6, -2, 40}, {6, 8, 40.1f}}, true},    // behind the wall, lower than it
      {{{-6, -2, 40}, {6, 30, 40.1f}}, false},  // rising above it
      {{{-30, -2, 40}, {6, 8, 40.1f}}, false},  // reaching past its end
      {{{-4, -2, 15}, {-3.9f, 8, 45}}, false},  // running from in front of it to behind it
  };
  for (const Wall& w : walls)
    EXPECT_EQ(cover.hides(w.box), w.hidden)
        << w.box.min.x << ".." << w.box.max.x << ", " << w.box.min.y << ".." << w.box.max.y << ", "
        << w.box.min.z << ".." << w.box.max.z;
}

TEST(ScreenCover, ABoxTheEyeIsInOrRightBesideCoversNothing) {
  // Its walls face away from the eye or the near plane cuts them open.
  for (float side : {-0.5f, 0.4f}) {
    ScreenCover cover = coverOf({box(side, 10, -5, 30, -2, 6)});
    EXPECT_FALSE(cover.hides({5, 1, 20}, 1)) << side;
    EXPECT_EQ(cover.coveredUpTo(bandAt(0.5f), -0.1f), -0.1f) << side;
  }
}

TEST(ScreenCover, ABandIsCoveredUpToItsTallestBoxWithoutAGap) {
  // Two walls stacked one above the other ahead, and a third that floats
  // above a gap.
  ScreenCover cover = coverOf(
      {box(-10, 10, 20, 21, -2, 4), box(-10, 10, 30, 31, 4, 12), box(-10, 10, 25, 26, 20, 30)});
  int middle = bandAt(0.0f);
  float ground = -0.1f;  // the row the ground covers the screen up to
  float reached = cover.coveredUpTo(middle, ground);
  // The upper wall's top seen from the origin, less the two pixels' margin.
  float upperTop = 12 / 30.0f / kTanY;
  EXPECT_LT(reached, upperTop);
  EXPECT_GT(reached, upperTop - 0.02f);
  // Outside the walls nothing is covered; a row above every box stays open.
  EXPECT_EQ(cover.coveredUpTo(bandAt(0.9f), ground), ground);
  EXPECT_EQ(cover.coveredUpTo(middle, 0.95f), 0.95f);
  // The band the walls' end crosses is not claimed.
  float end = 10 / 20.0f / kTanX;
  EXPECT_EQ(cover.coveredUpTo(bandAt(end), ground), ground);
}

}  // namespace
}  // namespace sp::runtime
