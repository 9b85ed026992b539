// The chase camera trails a driven car but cuts to a car that was put
// somewhere (a retry's start, a rescue), instead of sweeping across the map.
#include <gtest/gtest.h>

#include "platform/runtime/render/ChaseCamera.h"

namespace sp::runtime {
namespace {

constexpr float kFrame = 1.0f / 60;

// The view a camera gives on its first look at a car standing there.
CameraView freshLookAt(Vec3 car) {
  ChaseCamera fresh;
  fresh.follow(car, Quat{}, kFrame);
  return fresh.view();
}

TEST(ChaseCamera, TrailsADrivenCarAndCutsToACarPutSomewhere) {
  struct Case {
    const char* what;
    float metresInAFrame;
    bool cuts;
  };
  for (const Case& c : {Case{"a fast drive", 2.0f, false}, Case{"a retry's start", 300.0f, true},
                        Case{"a rescue onto the road", 40.0f, true}}) {
    ChaseCamera camera;
    Vec3 car{0, 0, 0};
    for (int i = 0; i < 60; ++i) {
      car.z += 0.5f;
      camera.follow(car, Quat{}, kFrame);
    }
    car.z += c.metresInAFrame;
    camera.follow(car, Quat{}, kFrame);
    CameraView fresh = freshLookAt(car);
    float off = (camera.view().eye - fresh.eye).length();
    if (c.cuts) {
      EXPECT_LT(off, 1e-3f) << c.what;
      EXPECT_FLOAT_EQ(camera.view().fovY, fresh.fovY) << c.what << ": no speed flare";
    } else {
      EXPECT_GT(off, 0.5f) << c.what << ": the view trails the car";
    }
  }
}

}  // namespace
}  // namespace sp::runtime
