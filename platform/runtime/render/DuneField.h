// The height of a desert's sand, shaped round what stands on it.
//
//   DuneField sand(12, {{centre, halfX, halfZ, yaw}, ...});
//   float y = sand.height(x, z);
//
// The sand lies flat (at 0) under every footprint and a few metres round it,
// so roads, pads and town blocks sit on level ground; between them it rises
// into low dunes, and past the outermost footprints into ridges up to the
// peak height, which close the map in. The shape comes from a fixed noise,
// so the same footprints always give the same sand.
//
// The sand is drawn on a grid of lines every kCell metres, thinned out past
// the outermost footprints, where the ridges are only ever seen from afar.
#pragma once

#include <vector>

#include "platform/Math.h"

namespace sp::runtime {

struct Footprint {
  float x = 0, z = 0;          // centre
  float halfX = 0, halfZ = 0;  // across and along, before the turn
  float yaw = 0;               // degrees about Y
};

class DuneField {
 public:
  static constexpr float kFlatMargin = 6;   // level sand round every footprint
  static constexpr float kRiseOver = 45;    // from level to a full dune
  static constexpr float kRidgeOver = 160;  // past the outermost footprints, to the peak

  static constexpr float kCell = 10;           // the grid where a car can reach
  static constexpr float kCoarseFrom = 30;     // past the footprints: every 2 cells
  static constexpr float kCoarsestFrom = 100;  // every 4 cells

  DuneField(float peak, const std::vector<Footprint>& flats);
  float height(float x, float z) const;
  // The grid's lines across [from, to] along X (or along Z): both ends and the
  // lines between them. Every stretch that asks gets the same lines where
  // they overlap, so the sand of neighbouring stretches meets without cracks.
  std::vector<float> gridLines(float from, float to, bool alongZ) const;

 private:
  struct Flat {
    float x, z, halfX, halfZ, cos, sin;
  };
  float distanceToFlat(float x, float z) const;

  float peak_;
  std::vector<Flat> flats_;
  float minX_ = 0, maxX_ = 0, minZ_ = 0, maxZ_ = 0;  // round every footprint
};

}  // namespace sp::runtime
