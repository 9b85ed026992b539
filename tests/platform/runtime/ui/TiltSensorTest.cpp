// How far a tilted screen or pad steers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/runtime/ui/TiltSensor.h"

namespace sp::runtime {
namespace {

constexpr float kG = 9.81f;

// The gravity reaction of a screen rolled `degrees` clockwise (its right edge down).
float steerRolled(float degrees, float g = kG) {
  float a = degrees * std::numbers::pi_v<float> / 180;
  return steerFromGravity(-g * std::sin(a), g * std::cos(a));
}

TEST(TiltSensor, SteersWithTheRollPastADeadZoneUpToFullLock) {
  const float dead = TiltSensor::kDeadZoneDegrees, full = TiltSensor::kMaxTiltDegrees;
  const struct {
    float degrees, steer;
  } cases[] = {
      {0, 0},
      {dead * 0.9f, 0},
      {-dead, 0},
      {dead + (full - dead) / 2, 0.5f},
      {-(dead + (full - dead) / 2), -0.5f},
      {full, 1},
      {80, 1},
      {-170, -1},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(steerRolled(c.degrees), c.steer, 1e-4f) << c.degrees << " degrees";
}

TEST(TiltSensor, ADeviceLyingFlatOrABrokenReadingSteersNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(steerFromGravity(0, 0), 0);  // face up on a table: gravity off the screen
  EXPECT_EQ(steerRolled(20, 1.0f), 0);   // nearly flat, its roll is noise
  EXPECT_EQ(steerFromGravity(nan, kG), 0);
  EXPECT_EQ(steerFromGravity(-kG, nan), 0);
}

}  // namespace
}  // namespace sp::runtime
