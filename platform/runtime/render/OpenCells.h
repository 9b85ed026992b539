// The open cells of a grid, covered by few rectangles.
//
//   for (const CellSpan& r : openCells(nx, nz, [&](int i, int k) { return !built(i, k); }))
//     quad(xs[r.i0], zs[r.k0], xs[r.i1], zs[r.k1]);
//
// A ground cut on every edge of what stands on it is a grid of hundreds of
// small cells a side, and a rasteriser sets up, bins and stores every
// triangle of it however small: a level face needs a quad only where its
// open area changes shape. Each rectangle is a run of open cells along a row,
// grown over the rows after it while every cell under it is open; no two
// overlap and together they cover every open cell, and no closed one.
#pragma once

#include <functional>
#include <vector>

namespace sp::runtime {

// Cells [i0, i1) along the grid's columns and [k0, k1) along its rows.
struct CellSpan {
  int i0 = 0, k0 = 0, i1 = 0, k1 = 0;
  bool operator==(const CellSpan&) const = default;
};

std::vector<CellSpan> openCells(int columns, int rows, const std::function<bool(int, int)>& open);

}  // namespace sp::runtime
