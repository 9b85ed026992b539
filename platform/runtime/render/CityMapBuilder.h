// Builds the city from its data table (scenes/data/city-map.table).
//
//   CityMap city = CityMapBuilder::load(dataDir + "/city-map.table");
//
// The table, in sp::DataTable's format, has one piece of the city a line:
//
//   id        kind      x      z     yaw  length  width  height
//   r-v0-1    road      -347   -160  0    90      11     0
//
//   id      unique name; roads, ramps and anchors are found by it
//   kind    ground, road, junction, block, pavement, plaza, parking, ramp, water,
//           wall or anchor (CityPieces.h says what each looks like)
//   x, z    the piece's centre, metres
//   yaw     degrees about Y; 0 runs the piece's length along +Z, 90 along +X
//   length  along the piece (a road's or ramp's direction of travel)
//   width   across it
//   height  a block's tallest building, a ramp's lip, a wall's top, a plaza's
//           top (0 at road level; above it, a quay with walls down into the water);
//           0 elsewhere
//
// An anchor is a named spot (length and width 0) for spawn points. Every
// other piece needs a length and width above 0; ramps rise 0.5 to 10 m,
// blocks 4 to 300 m. A wrong entry throws sp::DataError naming the file,
// line, entry and field.
//
// The render mesh is chunked on a kChunkSize grid by each piece's centre; the
// ground is cut into tiles on the same grid.
#pragma once

#include <string>

#include "platform/DataTable.h"
#include "platform/runtime/render/CityMap.h"

namespace sp::runtime {

class CityMapBuilder {
 public:
  static constexpr float kChunkSize = 120.0f;
  static CityMap load(const std::string& path);
  static CityMap build(const DataTable& table);
};

}  // namespace sp::runtime
