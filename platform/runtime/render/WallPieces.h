// The map's walls (its facade shade's always-drawn triangles) in pieces of
// two triangles, each with its box, so the scene's view can leave out the
// pieces wholly behind nearer buildings. From a street most of the walls in
// view stand behind the first row, and a software rasteriser fills each of
// their hidden pixels for about half of what a shown one costs.
//
//   WallPieces walls;
//   walls.build(map);                               // with the map's mesh at hand
//   int hidden = walls.shown(chunk, cover, add);    // add(firstIndex, count) for each run shown
//
// A chunk's pieces lie in its facade run's order, so the runs handed on are
// as long as the hidden pieces between them allow.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/render/CityMap.h"
#include "platform/runtime/render/ScreenCover.h"

namespace sp::runtime {

class WallPieces {
 public:
  // By chunk, in map.chunks' order; replaces what an earlier map left.
  void build(const CityMap& map);
  void clear();

  // Hands on the runs of chunk `chunk`'s wall pieces that `cover` leaves in
  // sight, in index order, and returns the triangles left out.
  int shown(size_t chunk, const ScreenCover& cover,
            const std::function<void(uint32_t firstIndex, uint32_t count)>& add) const;

 private:
  struct Piece {
    uint32_t firstIndex, count;
    Bounds bounds;
  };
  std::vector<Piece> pieces_;
  std::vector<uint32_t> firstPiece_;  // by chunk, and one past the last
};

}  // namespace sp::runtime
