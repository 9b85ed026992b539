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

  DuneField(float peak, const std::vector<Footprint>& flats);
  float height(float x, float z) const;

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
