/*
 * Asks `open` once for each cell and keeps the answers as flags, then scans them row by row. Each
 * flag still set starts a rectangle, widened along its row first and then grown over later rows,
 * and its flags are cleared so that no later rectangle takes them.
 */
#include "platform/runtime/render/OpenCells.h"

#include <cstddef>

namespace sp::runtime {

std::vector<CellSpan> openCells(int columns, int rows, const std::function<bool(int, int)>& open) {
  std::vector<CellSpan> spans;
  if (columns <= 0 || rows <= 0) return spans;
  std::vector<char> free(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  auto at = [&](int i, int k) -> char& {
    return free[static_cast<size_t>(k) * static_cast<size_t>(columns) + static_cast<size_t>(i)];
  };
  for (int k = 0; k < rows; ++k)
    for (int i = 0; i < columns; ++i) at(i, k) = open(i, k) ? 1 : 0;
  for (int k = 0; k < rows; ++k)
    for (int i = 0; i < columns; ++i) {
      if (!at(i, k)) continue;
      int i1 = i + 1;
      while (i1 < columns && at(i1, k)) ++i1;
      auto rowFree = [&](int row) {
        for (int c = i; c < i1; ++c)
          if (!at(c, row)) return false;
        return true;
      };
      int k1 = k + 1;
      while (k1 < rows && rowFree(k1)) ++k1;
      for (int row = k; row < k1; ++row)
        for (int c = i; c < i1; ++c) at(c, row) = 0;
      spans.push_back({i, k, i1, k1});
      // The loop's own ++i then lands on i1, the first cell past this run.
      i = i1 - 1;
    }
  return spans;
}

}  // namespace sp::runtime
