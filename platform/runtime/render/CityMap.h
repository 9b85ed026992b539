// The city as built from scenes/data/city-map.table (see CityMapBuilder.h).
//
// What the renderer draws: one mesh for the whole map, cut into chunks on a
// square grid so the camera can skip what it cannot see. The index list holds
// the map's triangles by shade (MapShade.h), and within a shade chunk after
// chunk, so neighbouring chunks draw in one call; a chunk's run of a shade is
// its always-drawn base first, then the near detail (ledges, parapets,
// rooftop kit) left out further off. The props (lamps, trees, bollards...)
// are places of their kind's one model, a run of them a chunk; so are the
// boxes it draws whole and opaque (buildings, sheds), by which the renderer
// leaves out what they hide.
// What the physics collides with: one triangle list. What level designers
// place things by: the roads' centre lines, the ramps, the parking bays and
// named anchors.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/render/CollisionMesh.h"
#include "platform/runtime/render/MapLook.h"
#include "platform/runtime/render/MapProps.h"
#include "platform/runtime/render/MapShade.h"
#include "platform/runtime/render/Mesh.h"

namespace sp::runtime {

struct RoadSegment {
  std::string id;
  Vec3 start, end;  // on the centre line, at road level
  Vec3 direction;   // unit, start to end
  float width = 0;
  float length = 0;
  Vec3 pointAt(float t) const { return start + (end - start) * t; }
};

struct Ramp {
  std::string id;
  Vec3 foot;  // centre of the low edge, on the ground
  Vec3 lip;   // centre of the top edge
  Vec3 direction;
  float width = 0, height = 0;
};

struct Anchor {
  std::string id;
  Vec3 position;
  float yaw = 0;  // degrees, 0 along +Z
};

// A marked parking bay, in a car park's rows or along a kerb.
struct ParkingBay {
  std::string id;  // the piece's id, "/", its row, "/", the bay's place in the row
  Vec3 centre;     // on the ground
  float yaw =
      0;  // degrees: the way a car faces parked in it nose first (kerbside: with the traffic)
  float width = 0;   // across the bay
  float length = 0;  // along a parked car
};

struct ShadeRun {
  uint32_t firstIndex = 0;
  uint32_t baseIndexCount = 0;    // always drawn
  uint32_t detailIndexCount = 0;  // follows the base; drawn near the eye
  uint32_t ledgeIndexCount =
      0;  // follows the detail; near the eye where the facades do not paint them
};

// A box the map draws whole and opaque (a building, a shed): what stands
// behind it from the eye is hidden.
struct SolidBox {
  std::array<Vec3, 4> foot;  // its footprint's corners in turn, at its bottom
  float top = 0;

  Bounds bounds() const {
    Bounds b;
    for (Vec3 corner : foot) b.add(corner);
    b.add(Vec3{foot[0].x, top, foot[0].z});
    return b;
  }
};

struct MapChunk {
  Bounds bounds;
  std::array<ShadeRun, kMapShades> runs;    // by MapShade
  uint32_t firstProp = 0, propCount = 0;    // in CityMap::props
  uint32_t firstSolid = 0, solidCount = 0;  // in CityMap::solids
};

struct CityMap {
  Mesh mesh;
  std::vector<MapChunk> chunks;
  std::vector<PropPlace> props;
  std::vector<SolidBox> solids;
  // Shared with the renderer's blob shadows: a town's is megabytes, not worth a second copy.
  std::shared_ptr<const CollisionMesh> collision = std::make_shared<const CollisionMesh>();
  std::vector<RoadSegment> roads;
  std::vector<Ramp> ramps;
  std::vector<Anchor> anchors;
  std::vector<ParkingBay> bays;
  MapLook look;
  Bounds bounds;

  const RoadSegment* road(std::string_view id) const;
  const Anchor* anchor(std::string_view id) const;
};

}  // namespace sp::runtime
