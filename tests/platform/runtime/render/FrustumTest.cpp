// What the view keeps: boxes and spheres against a camera at the origin looking along +Z.
#include <gtest/gtest.h>

#include "platform/runtime/render/Frustum.h"

namespace sp::runtime {
namespace {

TEST(Frustum, KeepsWhatReachesIntoTheViewAndDropsTheRest) {
  Frustum view(Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 500) * Mat4::lookAt({0, 0, 0}, {0, 0, 1}));
  struct Case {
    Vec3 centre;
    float radius;
    bool kept;
  };
  const Case cases[] = {
      {{0, 0, 50}, 1, true},     // straight ahead
      {{0, 0, -50}, 1, false},   // behind
      {{0, 0, -1}, 2, true},     // behind, but reaching past the eye
      {{200, 0, 50}, 1, false},  // far off to the side
      {{0, 0, 520}, 10, false},  // past the far plane
      {{0, 0, 505}, 10, true},   // reaching back over it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view.intersects(c.centre, c.radius), c.kept)
        << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
    Bounds box;
    box.add(c.centre - Vec3{c.radius, c.radius, c.radius});
    box.add(c.centre + Vec3{c.radius, c.radius, c.radius});
    // A box round the sphere is kept wherever the sphere is, and sometimes where it is not.
    EXPECT_TRUE(!c.kept || view.intersects(box));
  }
}

}  // namespace
}  // namespace sp::runtime
