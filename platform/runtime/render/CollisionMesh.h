// A static triangle soup for the physics: the city's drivable surfaces,
// kerbs, buildings, ramps and walls, in world metres.
//
// Built face by face like a MeshBuilder (same placement rule), it hands the
// physics one vertex list and one index list, and answers the one query the
// renderer and the tests need: the surface straight below a point.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace sp::runtime {

class CollisionMesh {
 public:
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  CollisionMesh& place(Vec3 origin, Quat rotation = {});
  // Wound so (b - a) x (c - a) points out of the solid, as in Mat4.h.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
  void triangle(Vec3 a, Vec3 b, Vec3 c);
  // A box without its bottom face, as the placement turns it.
  void box(Vec3 centre, Vec3 half);

  size_t triangleCount() const { return indices.size() / 3; }
  // The height of the highest surface at (x, z) below `fromY`, if any.
  std::optional<float> heightBelow(float x, float z, float fromY = 1e6f) const;

 private:
  uint32_t vertex(Vec3 local);

  Vec3 origin_;
  Quat rotation_;
};

}  // namespace sp::runtime
