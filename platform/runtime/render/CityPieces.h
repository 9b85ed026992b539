// The pieces a city map is made of, each from one entry of the map table:
// its look (into the chunk's base and detail meshes) and its solid faces
// (into the collision list).
//
//   ground    grass, drawn in tiles a little below road level
//   road      asphalt with a dashed centre line and edge lines; zebra
//             crossings and stop lines where it meets a junction; street
//             lamps as detail
//   junction  plain asphalt
//   block     a kerbed pavement slab with buildings of several heights
//             (up to the entry's height) and rooftop kit as detail
//   pavement  a kerbed slab, with trees as detail
//   plaza     open paving with drift circles, at road level or, with a
//             height, raised on walls as a quay; trees and lamps round its
//             edge as detail
//   parking   asphalt with rows of bays
//   ramp      a kicker rising along +Z to its height, steepest at the lip
//   wall      a concrete barrier
//   water     the sea: a dark, sky-reflecting surface below the quays with
//             nothing solid under it, so a car that drives in sinks
// Every piece is laid out in the entry's own frame (X across, Z along, turned
// by its yaw about the centre) and takes its variety from a hash of its id,
// so the same table always builds the same city.
#pragma once

#include <string>

#include "platform/runtime/render/CollisionMesh.h"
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
  Anchor
};

struct MapEntry {
  std::string id;
  PieceKind kind = PieceKind::Road;
  Vec3 centre;
  float yaw = 0, length = 0, width = 0, height = 0;

  Quat rotation() const { return Quat::axisAngle({0, 1, 0}, yaw); }
  Vec3 toWorld(Vec3 local) const { return centre + rotation() * local; }
};

class CityPieces {
 public:
  static constexpr float kKerbHeight = 0.15f;

  CityPieces(const MapEntry& entry, MeshBuilder& base, MeshBuilder& detail,
             CollisionMesh& collision);

  // What `entry` is made of; `crossingAtStart/End` say a road meets a junction there.
  void build(bool crossingAtStart = false, bool crossingAtEnd = false);

 private:
  void ground();
  void road(bool crossingAtStart, bool crossingAtEnd);
  void junction();
  void block();
  void pavement(bool withTrees);
  void plaza();
  void parking();
  void ramp();
  void wall();
  void water();

  // A face both drawn and solid.
  void solid(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
  void slab(float halfX, float halfZ, float top);
  void building(Vec3 centre, Vec3 half, Color facade, bool tall);
  void marking(float x0, float x1, float z0, float z1, Color c);
  void lamp(Vec3 at, float armDirection);
  void tree(Vec3 at, float size);
  float random();

  const MapEntry& e_;
  MeshBuilder& base_;
  MeshBuilder& detail_;
  CollisionMesh& collision_;
  uint32_t seed_;
};

}  // namespace sp::runtime
