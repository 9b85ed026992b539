// The pieces a city map is made of, each from one entry of the map table:
// its look (into its chunk's base mesh, the near detail a far chunk leaves
// out, and the props drawn instanced) and its solid faces (into the
// collision list).
//
//   ground    grass, drawn in tiles a little below road level
//   road      asphalt with a dashed centre line and edge lines; zebra
//             crossings and stop lines where it meets a junction; street
//             lamps
//   junction  plain asphalt
//   block     a kerbed pavement slab with buildings of several heights
//             (up to the entry's height); near detail: ledges at each
//             floor, parapets and rooftop kit; street trees, benches, bins,
//             hydrants and a bus shelter on its pavement
//   pavement  a kerbed slab, with trees
//   plaza     open paving with drift circles, at road level or, with a
//             height, raised on walls as a quay; trees and lamps round its
//             edge
//   parking   asphalt with rows of bays
//   ramp      a kicker rising along +Z to its height, steepest at the lip
//   wall      a concrete barrier
//   water     the sea: a dark, sky-reflecting surface below the quays with
//             nothing solid under it, so a car that drives in sinks
//   kerbside  a strip of parallel parking bays along a road's edge
//   apron     open concrete with a faint joint grid; light masts
//   quay      a slab raised to its height on walls down into the water,
//             bollards along its edges; its paving sits 2 cm under the top
//             so roads and aprons laid at its height draw over it
//   warehouse a shed with a pitched roof and loading doors, to its eaves;
//             goods on pallets along its walls
//   containers stacked shipping containers in rows, up to its height
//   crane     a gantry crane: four legs and a boom along +Z at its height
//   lighthouse a striped tower with a lantern
//   fence     a steel mesh fence on posts, solid to its height
//   tyrewall  a row of stacked tyres, red and white
//   stand     a grandstand whose seats look along local +X
//   arena     a paved drift pad with painted circles and cones
//   dunes     sand as terrain: flat under and round every other piece,
//             rising into dunes between them and into high ridges past
//             the outermost pieces; rocks and cacti, solid
//   adobe     a desert town block of low flat-roofed houses, palms and
//             drums on its pavement
//   yard      a storage yard: clusters of pallets stacked with crates or
//             drums and piles of old tyres along it, solid, with gaps
//             between them
// Every piece is laid out in the entry's own frame (X across, Z along, turned
// by its yaw about the centre) and takes its variety from a hash of its id,
// so the same table always builds the same city.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/render/CityMap.h"
#include "platform/runtime/render/CollisionMesh.h"
#include "platform/runtime/render/GroundCover.h"
#include "platform/runtime/render/MapProps.h"
#include "platform/runtime/render/MeshBuilder.h"

namespace sp::runtime {

enum class PieceKind {
  Ground,
  Road,
  Junction,
  Block,
  Pavement,
  Plaza,
  Parking,
  Ramp,
  Wall,
  Water,
  Kerbside,
  Apron,
  Quay,
  Warehouse,
  Containers,
  Crane,
  Lighthouse,
  Fence,
  TyreWall,
  Stand,
  Arena,
  Dunes,
  Adobe,
  Yard,
  Anchor
};

class DuneField;
struct Footprint;

struct MapEntry {
  std::string id;
  PieceKind kind = PieceKind::Road;
  Vec3 centre;
  float yaw = 0, length = 0, width = 0, height = 0;

  Quat rotation() const { return Quat::axisAngle({0, 1, 0}, yaw); }
  Vec3 toWorld(Vec3 local) const { return centre + rotation() * local; }
};

// What a piece may ask of the rest of the map: `dunes` shapes the sand of a
// dunes piece; `others` are every piece's footprints, so a quay puts its
// bollards only on edges that meet the water; `paved` says where paved
// pieces cover the ground, so the level sand under them is not drawn.
struct Surroundings {
  const DuneField* dunes = nullptr;
  const std::vector<Footprint>* others = nullptr;
  const GroundCover* paved = nullptr;
};

// What the pieces of one chunk of the map are drawn with.
struct ChunkParts {
  MeshBuilder base;    // always drawn
  MeshBuilder detail;  // only near the eye: far off a building is its box
  MeshBuilder ledges;  // floor ledges, near the eye; the vertex-lit facades paint them instead
  std::vector<PropPlace> props;
  std::vector<SolidBox> solids;
};

// A parking bay in its piece's frame.
struct BayPlace {
  int row = 0, index = 0;
  Vec3 centre;
  float yaw = 0;  // degrees, added to the piece's
  float width = 0, length = 0;
};

class CityPieces {
 public:
  // The bays a parking or kerbside piece marks out.
  static std::vector<BayPlace> bays(const MapEntry& entry);

  static constexpr float kKerbHeight = 0.15f;
  // A road's lamps stand this far from its start and then at this spacing,
  // on alternate sides; the street furniture beside it keeps clear of them.
  static constexpr float kFirstLamp = 12, kLampSpacing = 30;
  // The stone of the ledges at each floor line; a facade's colour alpha says
  // whether its walls have them (1) or run smooth to the roof (0), for the
  // vertex-lit shader that paints them where they are not built.
  static constexpr Color kLedgeStone{0.8f, 0.78f, 0.74f};

  CityPieces(const MapEntry& entry, ChunkParts& parts, CollisionMesh& collision,
             Surroundings around = Surroundings());

  // What `entry` is made of; `crossingAtStart/End` say a road meets a junction there.
  void build(bool crossingAtStart = false, bool crossingAtEnd = false);

 private:
  void ground();
  void levelSand(float x0, float z0, float x1, float z1, float y);
  void road(bool crossingAtStart, bool crossingAtEnd);
  void junction();
  void block(bool adobe);
  void pavement(bool withTrees);
  void plaza();
  void parking();
  void ramp();
  void wall();
  void water();
  void kerbside();
  void apron();
  void quay();
  void warehouse();
  void containers();
  void crane();
  void lighthouse();
  void fence();
  void tyreWall();
  void stand();
  void arena();
  void dunes();

  // A face both drawn and solid.
  void solid(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
  void collide(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);  // solid, not drawn
  // Solid, drawn in pieces a couple of storeys high and a few metres wide:
  // the renderer leaves out each piece wholly behind nearer buildings
  // (ShadePieces.h), and a wall seen over a lower neighbour or through a gap
  // between two is hidden for the most part.
  void wall(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
  // The rectangle at a with sides to b and to d drawn (not solid) in pieces
  // at most `alongB` and `alongD` metres along them.
  void inPieces(Vec3 a, Vec3 b, Vec3 d, Vec3 outward, float alongB, float alongD);
  // A building's footprint on its block, in the piece's frame.
  struct Lot {
    float x0, z0, x1, z1;
  };
  // A kerbed slab, its top paved now or (block) by paving once its lots are known.
  void slab(float halfX, float halfZ, float top, bool paved);
  void paving(float halfX, float halfZ, float top, const std::vector<Lot>& builtOn);
  void building(Vec3 centre, Vec3 half, Color facade, bool tall);
  void ledges(Vec3 centre, Vec3 half);
  // A band round a building's walls at height y, standing out by `overhang`.
  static void band(MeshBuilder& into, Vec3 centre, Vec3 half, float y, float halfHeight,
                   float overhang);
  // Whether a point in this piece's frame lies on another piece's footprint.
  bool onAnother(Vec3 local) const;
  void marking(float x0, float x1, float z0, float z1, Color c);
  // A prop at `at` in this piece's frame, turned `yaw` degrees further than the piece.
  void prop(PropKind kind, Vec3 at, float yaw = 0, float size = 1);
  // A prop a car must not pass through: solid to its MapProps::footprint too.
  void solidProp(PropKind kind, Vec3 at, float yaw = 0, float size = 1);
  // Tells the renderer that the box round `centre` in this piece's frame is
  // drawn whole and opaque, so what it hides can be left out.
  void hidesBehind(Vec3 centre, Vec3 half);
  void lamp(Vec3 at, float armDirection);
  // Trees, benches, bins, hydrants and bus shelters along a block's
  // pavements; palms and drums in a desert town.
  void streetFurniture(float hx, float hz, bool adobe);
  // Pallets of crates and drums along a warehouse's walls.
  void loadingYard(float hx, float hz);
  void yard();
  void paintedRing(float radius, float halfWidth, Color c);
  float random();

  const MapEntry& e_;
  MeshBuilder& base_;
  MeshBuilder& detail_;
  MeshBuilder& ledges_;
  std::vector<PropPlace>& props_;
  std::vector<SolidBox>& solids_;
  CollisionMesh& collision_;
  Surroundings around_;
  uint32_t seed_;
};

}  // namespace sp::runtime
