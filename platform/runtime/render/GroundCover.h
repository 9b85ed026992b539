// Which squares of a map's ground its paved pieces cover whole.
//
//   GroundCover paved({{x, z, halfX, halfZ, yaw}, ...});
//   if (!paved.covers(x0, z0, x1, z1)) drawGrass(...);
//
// The grass lies a little below road level under the whole map. Where roads,
// blocks and squares cover it, it is hidden, but a software rasteriser still
// fills every pixel of it it cannot see: the city leaves those squares out.
// A square counts as covered when every corner of its quarters, halved
// down to 20 cm, lies on some footprint (edges included, to a centimetre),
// so a gap between two pieces wider than that keeps its grass (the desert's roads run half a
// metre off the edge of the town's square, and that strip shows its sand).
#pragma once

#include <vector>

#include "platform/runtime/render/DuneField.h"

namespace sp::runtime {

class GroundCover {
 public:
  explicit GroundCover(const std::vector<Footprint>& paved);
  bool covers(float x0, float z0, float x1, float z1) const;
  // Whether any footprint reaches into the square (by its bounds, turned).
  bool touches(float x0, float z0, float x1, float z1) const;

 private:
  struct Piece {
    float x, z, halfX, halfZ, cos, sin;
    float minX, minZ, maxX, maxZ;  // round it, turned
    bool holds(float px, float pz) const;
  };
  bool coveredBy(const std::vector<const Piece*>& near, float x0, float z0, float x1,
                 float z1) const;

  std::vector<Piece> pieces_;
};

}  // namespace sp::runtime
