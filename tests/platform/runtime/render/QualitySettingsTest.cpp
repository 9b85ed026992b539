// The quality a fresh start picks from the GL renderer, and levels out of range.
#include <gtest/gtest.h>

#include "platform/runtime/render/QualitySettings.h"

namespace sp::runtime {
namespace {

TEST(QualitySettings, SoftwareRasterisersStartAtLowAndHardwareAtHigh) {
  struct Case {
    const char* renderer;
    int level;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
      {"softpipe", 0},
      {"Google SwiftShader", 0},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 2},
      {"", 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QualitySettings::startingLevel(c.renderer), c.level) << c.renderer;
}

TEST(QualitySettings, LevelsOutsideTheRangeClampToTheNearest) {
  EXPECT_STREQ(QualitySettings::forLevel(-3).name, "Low");
  EXPECT_STREQ(QualitySettings::forLevel(9).name, "Ultra");
}

TEST(QualitySettings, EachLevelDrawsAtLeastWhatTheOneBelowDoes) {
  for (int level = 1; level < QualitySettings::kLevels; ++level) {
    QualitySettings below = QualitySettings::forLevel(level - 1),
                    here = QualitySettings::forLevel(level);
    EXPECT_GT(here.drawDistance, below.drawDistance) << here.name;
    EXPECT_GE(here.shadowMapSize, below.shadowMapSize) << here.name;
    EXPECT_GT(here.detailDistance, below.detailDistance) << here.name;
    // The ledges follow the detail in a chunk's run: they cannot reach further.
    EXPECT_GE(here.ledgeDistance, below.ledgeDistance) << here.name;
    EXPECT_LE(here.ledgeDistance, here.detailDistance) << here.name;
    EXPECT_GE(here.reflectionScale, below.reflectionScale) << here.name;
    EXPECT_GE(here.nearPropDistance, below.nearPropDistance) << here.name;
  }
  // Shadows from Medium up; the per-pixel light, at a reduced resolution, from High.
  EXPECT_GT(QualitySettings::forLevel(1).shadowMapSize, 0);
  EXPECT_TRUE(QualitySettings::forLevel(1).vertexLighting);
  EXPECT_FALSE(QualitySettings::forLevel(2).vertexLighting);
  EXPECT_LT(QualitySettings::forLevel(2).renderScale, QualitySettings::forLevel(3).renderScale);
  // The sea mirrors the scene from High up, sharper at Ultra.
  EXPECT_EQ(QualitySettings::forLevel(1).reflectionScale, 0);
  EXPECT_GT(QualitySettings::forLevel(2).reflectionScale, 0);
  EXPECT_LT(QualitySettings::forLevel(2).reflectionScale,
            QualitySettings::forLevel(3).reflectionScale);
}

}  // namespace
}  // namespace sp::runtime
