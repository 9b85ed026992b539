/*
 * Collects solid faces as an indexed triangle list and finds the ground height under a point.
 * Shapes are given in a local frame that place() sets; vertices are stored already placed, so a
 * later place() affects only shapes added afterwards, and height queries use world coordinates.
 */
#include "platform/runtime/render/CollisionMesh.h"

#include <algorithm>

namespace sp::runtime {

CollisionMesh& CollisionMesh::place(Vec3 origin, Quat rotation) {
  origin_ = origin;
  rotation_ = rotation;
  return *this;
}

uint32_t CollisionMesh::vertex(Vec3 local) {
  vertices.push_back(origin_ + rotation_ * local);
  return static_cast<uint32_t>(vertices.size() - 1);
}

// Splits along the a-c diagonal, so corners must run in order round the edge.
void CollisionMesh::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  uint32_t ia = vertex(a), ib = vertex(b), ic = vertex(c), id = vertex(d);
  indices.insert(indices.end(), {ia, ib, ic, ia, ic, id});
}

void CollisionMesh::triangle(Vec3 a, Vec3 b, Vec3 c) {
  uint32_t ia = vertex(a), ib = vertex(b), ic = vertex(c);
  indices.insert(indices.end(), {ia, ib, ic});
}

// h holds half extents. Five faces wound to face outward; the underside is left out.
void CollisionMesh::box(Vec3 c, Vec3 h) {
  auto p = [&](float sx, float sy, float sz) { return c + Vec3{sx * h.x, sy * h.y, sz * h.z}; };
  quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1));
  quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1));
  quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1));
  quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1));
  quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1));
}

std::optional<float> CollisionMesh::heightBelow(float x, float z, float fromY) const {
  std::optional<float> best;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    if (x < std::min({a.x, b.x, c.x}) || x > std::max({a.x, b.x, c.x}) ||
        z < std::min({a.z, b.z, c.z}) || z > std::max({a.z, b.z, c.z}))
      continue;
    // Barycentric weights of (x, z) in the triangle's footprint.
    float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::fabs(det) < 1e-9f) continue;  // an upright face has no footprint
    float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
    float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
    float w = 1 - u - v;
    // Slight tolerance keeps a point on an edge shared by two triangles from missing both.
    constexpr float kEdge = -1e-5f;
    if (u < kEdge || v < kEdge || w < kEdge) continue;
    float y = u * a.y + v * b.y + w * c.y;
    // Highest surface not above fromY wins: with surfaces at 0 and 5, fromY 3 gives 0. Nothing
    // below gives an empty result.
    if (y <= fromY && (!best || y > *best)) best = y;
  }
  return best;
}

}  // namespace sp::runtime
