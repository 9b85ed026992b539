// The map's walls and grass (the always-drawn triangles of those shades) in
// pieces a few metres across, each with its box, so the scene's view can
// leave out the pieces wholly behind nearer buildings. From a street most of
// the walls in view stand behind the first row, and the grass past the city's
// edge behind its last; a software rasteriser fills each of their hidden
// pixels for about half of what a shown one costs.
//
//   ShadePieces pieces;
//   pieces.build(map);  // with the map's mesh at hand
//   int hidden = pieces.shown(chunk, shade, cover, add);  // add(first, count) for each run shown
//
// A piece is a run of a chunk's triangles in index order, grown while it
// stays within kSize on every axis (a triangle that adds nothing to its box
// always joins): the city lays out its walls in pieces 6 m wide and two
// storeys high (CityPieces::wall), the grass in squares. The runs handed on
// are as long as the hidden pieces between them allow.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/render/CityMap.h"
#include "platform/runtime/render/ScreenCover.h"

namespace sp::runtime {

class ShadePieces {
 public:
  // The largest piece the cover weighs on its own, in metres along each
  // axis: two storeys of wall.
  static constexpr float kSize = 6.4f;

  // The shades whose pieces the cover weighs. Each piece weighed costs the
  // view a hundred or two instructions; the kerbs, lines, roofs and paving
  // behind the first row hide too few pixels to pay for theirs (the
  // asphalt's hidden pixels are under the car). The grass's hidden squares
  // are small, but each triangle costs a software rasteriser thousands.
  static constexpr bool weighs(MapShade s) { return s == MapShade::Facade || s == MapShade::Grass; }

  // By chunk, in map.chunks' order; replaces what an earlier map left.
  void build(const CityMap& map);
  void clear();

  // Hands on the runs of chunk `chunk`'s pieces of `shade` that `cover`
  // leaves in sight, in index order, and returns the triangles left out.
  int shown(size_t chunk, MapShade shade, const ScreenCover& cover,
            const std::function<void(uint32_t firstIndex, uint32_t count)>& add) const;

 private:
  struct Piece {
    uint32_t firstIndex, count;
    Bounds bounds;
  };
  std::vector<Piece> pieces_;
  // Where each chunk's pieces of each shade start (chunk by chunk, shade by
  // shade within one), and one past the last.
  std::vector<uint32_t> firstPiece_;
};

}  // namespace sp::runtime
