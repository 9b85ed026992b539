// The sea's mirror: where the scene's points land in it, what it leaves out,
// and the part of the screen the water covers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/render/WaterReflection.h"

namespace sp::runtime {
namespace {

constexpr float kLevel = -1.2f;

// A chase camera 5 m up, looking north and a little down, on a 16:9 screen.
CameraFrame camera(Vec3 eye = {0, 5, 0}, Vec3 target = {0, 2, 30}) {
  constexpr float kFovY = 60, kAspect = 16.0f / 9.0f, kFar = 540;
  CameraFrame c;
  c.eye = eye;
  c.forward = target - eye;
  c.forward = c.forward * (1.0f / c.forward.length());
  c.right = cross(Vec3{0, 1, 0}, c.forward);
  c.right = c.right * (1.0f / c.right.length());
  c.up = cross(c.forward, c.right);
  c.tanY = std::tan(kFovY * 3.14159265f / 360.0f);
  c.tanX = c.tanY * kAspect;
  c.farZ = kFar;
  c.viewProj = Mat4::perspective(kFovY, kAspect, 0.3f, kFar) * Mat4::lookAt(eye, target);
  return c;
}

struct Ndc {
  float x, y, z;
  bool inside;
};

Ndc project(const Mat4& m, Vec3 p) {
  float c[4];
  for (int r = 0; r < 4; ++r)
    c[r] = m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3);
  bool inside =
      c[3] > 0 && std::fabs(c[0]) <= c[3] && std::fabs(c[1]) <= c[3] && std::fabs(c[2]) <= c[3];
  return {c[0] / c[3], c[1] / c[3], c[2] / c[3], inside};
}

TEST(WaterReflection, APointShowsWhereItsImageInTheWaterDoesAndNothingUnderTheWaterDraws) {
  CameraFrame c = camera();
  std::optional<MirrorView> m = mirrorView(c, kLevel);
  ASSERT_TRUE(m);
  EXPECT_NEAR(m->eye.y, 2 * kLevel - 5, 1e-5f);
  EXPECT_NEAR(m->forward.y, -c.forward.y, 1e-6f);
  struct Case {
    Vec3 point;
    bool drawn;
  };
  const Case cases[] = {
      {{3, 20, 60}, true},       // a crane's top across the water
      {{-8, 1, 25}, true},       // the quay's edge, just above the water
      {{0, 0.5f, 400}, true},    // far off, inside the far plane
      {{2, -3, 40}, false},      // a quay wall under the water
      {{0, -1.19f, 30}, false},  // the sea itself
      {{0, 8, -20}, false},      // behind the camera
  };
  for (const Case& k : cases) {
    Ndc seen = project(m->viewProj, k.point);
    EXPECT_EQ(seen.inside, k.drawn) << k.point.y << " at z " << k.point.z;
    if (!k.drawn) continue;
    Ndc image = project(c.viewProj, {k.point.x, 2 * kLevel - k.point.y, k.point.z});
    EXPECT_NEAR(seen.x, image.x, 1e-4f) << k.point.y;
    EXPECT_NEAR(seen.y, image.y, 1e-4f) << k.point.y;
  }
  // Along one line of sight into the mirror, the nearer point stays in front.
  Vec3 image = m->eye, toward = Vec3{3, 20, 60} - image;
  float nearer = project(m->viewProj, image + toward * 0.5f).z;
  float further = project(m->viewProj, image + toward).z;
  EXPECT_LT(nearer, further);
}

TEST(WaterReflection, NoMirrorWithTheEyeUnderTheWaterOrTheWaterOutOfView) {
  EXPECT_FALSE(mirrorView(camera({0, -2, 0}, {0, -2, 30}), kLevel));
  EXPECT_FALSE(mirrorView(camera({0, 5, 0}, {0, 40, 30}), kLevel));  // looking up at the sky
  EXPECT_TRUE(mirrorView(camera({0, 5, 0}, {0, 5, 30}), kLevel));  // the horizon across the middle
}

Bounds sea(float x0, float z0, float x1, float z1) {
  Bounds b;
  b.add(Vec3{x0, kLevel, z0});
  b.add(Vec3{x1, kLevel, z1});
  return b;
}

TEST(WaterReflection, TheMirrorCoversOnlyTheScreenTheWaterShowsIn) {
  const Mat4 view = camera().viewProj;
  // Ahead, to the right: the right-hand part of the screen, under the horizon.
  std::optional<ScreenRect> ahead = screenRect({sea(20, 40, 140, 160)}, view);
  ASSERT_TRUE(ahead);
  EXPECT_GT(ahead->x0, 0);
  EXPECT_LT(ahead->y1, 0.5f);
  EXPECT_GT(ahead->y1, ahead->y0);
  // Behind the camera, off to the side past the view's edge, or none at all: no mirror.
  EXPECT_FALSE(screenRect({sea(-60, -200, 60, -20)}, view));
  EXPECT_FALSE(screenRect({sea(-200, -100, -60, 10)}, view));
  EXPECT_FALSE(screenRect({}, view));
  // Under the camera and reaching out ahead: the screen's whole bottom, still under the horizon.
  std::optional<ScreenRect> under = screenRect({sea(-60, -60, 60, 60)}, view);
  ASSERT_TRUE(under);
  EXPECT_EQ(under->x0, -1);
  EXPECT_EQ(under->x1, 1);
  EXPECT_EQ(under->y0, -1);
  EXPECT_LT(under->y1, 0.5f);
}

}  // namespace
}  // namespace sp::runtime
