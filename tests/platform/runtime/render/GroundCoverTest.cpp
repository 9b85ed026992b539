// Which squares of ground the paved pieces hide whole, so their grass is left out.
#include <gtest/gtest.h>

#include "platform/runtime/render/GroundCover.h"

namespace sp::runtime {
namespace {

TEST(GroundCover, LeavesOutOnlySquaresWithNothingToSeeOfTheirGrass) {
  // Two roads laid end to end along Z, a block beside them a metre off, a
  // square turned by 45 degrees further out, and a pad half a metre short of
  // the first road's start.
  GroundCover paved({{0, 0, 5, 10, 0},
                     {0, 20, 5, 10, 0},
                     {11, 10, 5, 20, 0},
                     {60, 0, 10, 10, 45},
                     {0, -20.5f, 5, 10, 0}});
  struct Case {
    const char* what;
    float x0, z0, x1, z1;
    bool covered;
  };
  const Case cases[] = {
      {"inside one piece", -4, -9, 4, 9, true},
      {"over the seam of two pieces laid end to end", -4, 5, 4, 15, true},
      {"edge to edge with the piece's own edge", -5, -10, 5, 10, true},
      {"over the metre's gap between road and block", 3, 0, 8, 5, false},
      {"over the half metre's gap between road and pad", -4, -12, 4, -8, false},
      {"half off the map's pieces", 2, -15, 8, -5, false},
      {"far from everything", 100, 100, 110, 110, false},
      {"inside the turned square's middle", 56, -4, 64, 4, true},
      {"over a corner the turn cuts off", 51, -9, 55, -5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(paved.covers(c.x0, c.z0, c.x1, c.z1), c.covered) << c.what;
}

}  // namespace
}  // namespace sp::runtime
