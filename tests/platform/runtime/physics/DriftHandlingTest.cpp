// The drift handling lets a player hold a slide round a right-angle corner
// with the coarse inputs of keys and touch buttons (steer full left, straight
// or full right; throttle on or off) as well as with a pad's analogue stick:
// a tap of the handbrake frees the rear, the throttle keeps it out, and
// steering against the slide catches it without a spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/runtime/physics/PhysicsTestKit.h"

namespace sp::runtime {
namespace {

using testkit::Drive;
using testkit::throttle;

float flatAngle(Vec3 a, Vec3 b) {
  float cross = a.z * b.x - a.x * b.z;
  float dot = a.x * b.x + a.z * b.z;
  return std::atan2(cross, dot) * 57.29578f;
}

struct SlideResult {
  float driftSeconds = 0;
  float turned = 0;      // degrees the travel turned
  float widestSlip = 0;  // degrees between nose and travel
  float endKmh = 0;
};

// Into a right-hand corner at 55 km/h: handbrake tap, then steer so the nose
// stays about 28 degrees inside the travel until the car travels 90 degrees
// from where it came. `coarse` rounds every input as keys and buttons give them.
SlideResult slideRoundACorner(bool coarse) {
  Drive d(HandlingPreset::Drift);
  d.spawn();
  while (d.car().speedKmh() < 55) d.frames(1, throttle(1));
  SlideResult r;
  Vec3 last = d.root().position();
  Vec3 travel{0, 0, 1};
  for (int f = 0; f < 60 * 5; ++f) {
    Vec3 forward = d.root().rotation() * Vec3{0, 0, 1};
    float slip = flatAngle(travel, forward);
    VehicleInput in;
    if (f < 18) {
      in = throttle(coarse ? 1.0f : 0.6f, 1, true);
    } else {
      float steer = std::clamp((-slip + 1.2f * (28 - slip)) / 40, -1.0f, 1.0f);
      float gas = d.car().speedKmh() < 30 ? 1.0f : 0.8f;
      if (coarse) {
        steer = steer > 0.35f ? 1.0f : steer < -0.35f ? -1.0f : 0.0f;
        gas = d.car().speedKmh() < 45 ? 1.0f : 0.0f;
      }
      in = throttle(gas, steer);
    }
    d.frames(1, in);
    Vec3 now = d.root().position();
    Vec3 moved{now.x - last.x, 0, now.z - last.z};
    if (moved.length() > 0.02f) travel = moved * (1 / moved.length());
    last = now;
    if (d.car().isDrifting()) r.driftSeconds += Drive::kFrame;
    r.turned = flatAngle({0, 0, 1}, travel);
    r.widestSlip = std::max(r.widestSlip, std::fabs(slip));
    if (f > 18 && r.turned > 80) break;
  }
  r.endKmh = d.car().speedKmh();
  return r;
}

TEST(DriftHandling, HoldsACornerSlideWithKeysAndWithAStick) {
  for (bool coarse : {false, true}) {
    SCOPED_TRACE(coarse ? "keys and buttons" : "analogue stick");
    SlideResult r = slideRoundACorner(coarse);
    EXPECT_GT(r.turned, 80) << "the corner is made";
    EXPECT_GT(r.driftSeconds, 1.0f) << "the slide is held, not a flick";
    EXPECT_LT(r.widestSlip, 75) << "and never turns into a spin";
    EXPECT_GT(r.endKmh, 20) << "the car comes out of it moving";
  }
}

}  // namespace
}  // namespace sp::runtime
