// Skid marks and particles: laid only where a wheel slides, fading, held to
// their budgets however long the slide.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/render/DrivingEffects.h"

namespace sp::runtime {
namespace {

// One wheel moving along +X by `step` metres a frame with the given slide.
std::vector<EffectWheel> wheelAt(float x, float skid, bool sand = false) {
  EffectWheel w;
  w.contact = {x, 0, 0};
  w.skid = skid;
  w.sand = sand;
  return {w};
}

// Smoke and marks hang on the skid value, 0.1 giving neither and 0.8 both, while a wheel on sand
// raises dust even at a skid of 0.
TEST(DrivingEffectsTest, MarksAndSmokeOnlyWhileAWheelSlides) {
  struct Case {
    const char* what;
    float skid;
    bool sand;
    bool marks, smoke, dust;
  };
  const Case cases[] = {
      {"gripping on tarmac", 0.1f, false, false, false, false},
      {"sliding on tarmac", 0.8f, false, true, true, false},
      {"gripping on sand", 0.0f, true, false, false, true},
  };
  for (const Case& c : cases) {
    DrivingEffects fx;
    // One second of travel at 0.3 m a frame, or 18 m/s; the empty last argument means no hit, so
    // no sparks are thrown.
    for (int i = 0; i < 60; ++i) fx.update(1.0f / 60, wheelAt(0.3f * i, c.skid, c.sand), 60, {});
    bool smoke = false, dust = false;
    for (const Particle& p : fx.particles()) {
      smoke |= p.kind == ParticleKind::Smoke;
      dust |= p.kind == ParticleKind::Dust;
    }
    EXPECT_EQ(!fx.marks().empty(), c.marks) << c.what;
    EXPECT_EQ(smoke, c.smoke) << c.what;
    EXPECT_EQ(dust, c.dust) << c.what;
  }
}

TEST(DrivingEffectsTest, AnEndlessSlideStaysInBudgetAndOldMarksFade) {
  DrivingEffects fx;
  // About 333 seconds and 10 km of unbroken slide fill the marks to exactly their limit; the
  // particles need only stay within theirs.
  for (int i = 0; i < 20000; ++i) fx.update(1.0f / 60, wheelAt(0.5f * i, 1), 80, {});
  EXPECT_EQ(fx.marks().size(), DrivingEffects::kMostMarks);
  EXPECT_LE(fx.particles().size(), DrivingEffects::kMostParticles);
  // The ring overwrites the oldest: every live mark is younger than the slide.
  for (const SkidMark& m : fx.marks()) EXPECT_LT(m.age, 20000.0f / 60);

  DrivingEffects fading;
  // The first update only gives the slide a starting point; the second, a metre on, lays the one
  // mark.
  fading.update(1.0f / 60, wheelAt(0, 1), 60, {});
  fading.update(1.0f / 60, wheelAt(1, 1), 60, {});
  ASSERT_EQ(fading.marks().size(), 1u);
  float fresh = DrivingEffects::markAlpha(fading.marks()[0]);
  fading.update(DrivingEffects::kMarkSeconds / 2, {}, 0, {});
  EXPECT_NEAR(DrivingEffects::markAlpha(fading.marks()[0]), fresh / 2, 1e-3);
  // One and a half lifetimes have now passed: alpha stops at 0 instead of going negative, and the
  // spent mark can still be read from the list.
  fading.update(DrivingEffects::kMarkSeconds, {}, 0, {});
  EXPECT_EQ(DrivingEffects::markAlpha(fading.marks()[0]), 0);
}

TEST(DrivingEffectsTest, AHitThrowsSparksThatFallAndGo) {
  DrivingEffects fx;
  // With no wheels given, the hit alone makes particles, so the count is exactly one burst.
  fx.update(1.0f / 60, {}, 40, Vec3{0, 1, 0});
  ASSERT_EQ(fx.particles().size(), static_cast<size_t>(DrivingEffects::kSparksPerHit));
  for (int i = 0; i < 60; ++i) fx.update(1.0f / 60, {}, 40, {});
  EXPECT_TRUE(fx.particles().empty()) << "sparks live under a second";
  // The first sparks are gone by now, so new particles are made to give clear() something to
  // remove.
  fx.update(1.0f / 60, wheelAt(0, 1), 40, Vec3{0, 1, 0});
  fx.clear();
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_TRUE(fx.marks().empty());
}

}  // namespace
}  // namespace sp::runtime
