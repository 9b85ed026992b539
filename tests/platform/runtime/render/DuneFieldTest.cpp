// The sand's grid: fine wherever a car can reach, coarse out on the far
// ridges, and the same lines for every stretch of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/render/DuneField.h"

namespace sp::runtime {
namespace {

// One footprint 400 m across and 200 m along: the level ground, the dunes a
// car can reach, and past them the ridges.
const DuneField kSand(28, {{0, 0, 200, 100, 0}});

float largestGap(const std::vector<float>& lines, float from, float to) {
  float gap = 0;
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i - 1] >= from && lines[i] <= to) gap = std::max(gap, lines[i] - lines[i - 1]);
  return gap;
}

TEST(DuneField, GridIsFineWhereACarReachesAndCoarseOnTheFarRidges) {
  std::vector<float> across = kSand.gridLines(-700, 700, false);
  EXPECT_EQ(across.front(), -700);
  EXPECT_EQ(across.back(), 700);
  EXPECT_TRUE(std::is_sorted(across.begin(), across.end()));
  EXPECT_EQ(largestGap(across, -200 - DuneField::kCoarseFrom, 200 + DuneField::kCoarseFrom),
            DuneField::kCell);
  EXPECT_EQ(largestGap(across, 200 + DuneField::kCoarsestFrom, 700), 4 * DuneField::kCell);
  // Along Z the footprint ends at 100 m, so the grid thins out sooner there.
  std::vector<float> along = kSand.gridLines(-700, 700, true);
  EXPECT_EQ(largestGap(along, 100 + DuneField::kCoarsestFrom, 300), 4 * DuneField::kCell);
  EXPECT_LT(along.size(), across.size());
}

TEST(DuneField, NeighbouringStretchesShareTheirLines) {
  // The map's tiles are 120 m, and the last one is cut short by the sand's edge.
  std::vector<float> whole = kSand.gridLines(-700, 700, false);
  for (float from = -700; from < 700; from += 120) {
    float to = std::min(from + 120, 700.0f);
    std::vector<float> tile = kSand.gridLines(from, to, false);
    std::vector<float> expected;
    std::copy_if(whole.begin(), whole.end(), std::back_inserter(expected),
                 [&](float l) { return l > from && l < to; });
    expected.insert(expected.begin(), from);
    expected.push_back(to);
    EXPECT_EQ(tile, expected) << "the tile from " << from;
  }
  // A stretch between two lines has no lines of its own but its ends.
  EXPECT_EQ(kSand.gridLines(3, 7, false), (std::vector<float>{3, 7}));
}

}  // namespace
}  // namespace sp::runtime
