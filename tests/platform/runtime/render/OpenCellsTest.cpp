// The open cells of a grid as rectangles: every open cell covered once, no
// closed one, and a plain shape in as few pieces as it needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/render/OpenCells.h"

namespace sp::runtime {
namespace {

// Runs openCells on small grids drawn as text and counts how often the returned spans cover each
// cell. An open cell must be counted exactly once and a closed one not at all, which catches gaps
// as well as overlaps. The number of spans is compared last, so a correct but more finely cut
// result fails too.
TEST(OpenCells, CoversEachOpenCellOnceAndNoClosedOne) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;  // '.' open, '#' closed
    size_t spans;
  };
  // The widening run expects 3, not 2: the middle two columns taken down all three rows, then a
  // strip on each side. The chequer's five open cells share no side, so each is its own span.
  const Case cases[] = {
      {"all open", {"....", "....", "...."}, 1},
      {"all closed", {"##", "##"}, 0},
      {"a hole in the middle", {".....", ".###.", "....."}, 4},
      {"a run that widens below", {"#..#", "....", "...."}, 3},
      {"a chequer", {".#.", "#.#", ".#."}, 5},
      {"one row", {"..#..#"}, 2},
  };
  for (const Case& c : cases) {
    int rows = static_cast<int>(c.rows.size()), columns = static_cast<int>(c.rows[0].size());
    auto open = [&](int i, int k) {
      return c.rows[static_cast<size_t>(k)][static_cast<size_t>(i)] == '.';
    };
    std::vector<int> covered(static_cast<size_t>(rows * columns));
    std::vector<CellSpan> spans = openCells(columns, rows, open);
    for (const CellSpan& s : spans) {
      // The ends i1 and k1 are exclusive. A failed ASSERT leaves the test here, before the loops
      // below could index outside covered.
      ASSERT_TRUE(s.i0 < s.i1 && s.k0 < s.k1 && s.i0 >= 0 && s.k0 >= 0 && s.i1 <= columns &&
                  s.k1 <= rows)
          << c.what;
      for (int k = s.k0; k < s.k1; ++k)
        for (int i = s.i0; i < s.i1; ++i) ++covered[static_cast<size_t>(k * columns + i)];
    }
    for (int k = 0; k < rows; ++k)
      for (int i = 0; i < columns; ++i)
        EXPECT_EQ(covered[static_cast<size_t>(k * columns + i)], open(i, k) ? 1 : 0)
            << c.what << ", cell " << i << "," << k;
    EXPECT_EQ(spans.size(), c.spans) << c.what;
  }
}

TEST(OpenCells, AnEmptyGridHasNoSpans) {
  EXPECT_TRUE(openCells(0, 5, [](int, int) { return true; }).empty());
  EXPECT_TRUE(openCells(5, 0, [](int, int) { return true; }).empty());
}

}  // namespace
}  // namespace sp::runtime
