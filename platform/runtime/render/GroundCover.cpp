#include "platform/runtime/render/GroundCover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sp::runtime {

namespace {
constexpr float kEdge = 0.01f;  // pieces laid edge to edge meet to about this
constexpr float kGrid = 0.2f;   // the widest gap between pieces that may lose its grass
}  // namespace

GroundCover::GroundCover(const std::vector<Footprint>& paved) {
  for (const Footprint& f : paved) {
    float a = f.yaw * std::numbers::pi_v<float> / 180.0f;
    Piece p{f.x, f.z, f.halfX, f.halfZ, std::cos(a), std::sin(a), 0, 0, 0, 0};
    float rx = std::fabs(p.cos) * f.halfX + std::fabs(p.sin) * f.halfZ;
    float rz = std::fabs(p.sin) * f.halfX + std::fabs(p.cos) * f.halfZ;
    p.minX = f.x - rx, p.maxX = f.x + rx, p.minZ = f.z - rz, p.maxZ = f.z + rz;
    pieces_.push_back(p);
  }
}

bool GroundCover::Piece::holds(float px, float pz) const {
  // Into the piece's own frame: the inverse of its turn about Y.
  float dx = px - x, dz = pz - z;
  float lx = cos * dx - sin * dz, lz = sin * dx + cos * dz;
  return std::fabs(lx) <= halfX + kEdge && std::fabs(lz) <= halfZ + kEdge;
}

bool GroundCover::covers(float x0, float z0, float x1, float z1) const {
  std::vector<const Piece*> near;
  for (const Piece& p : pieces_)
    if (p.maxX >= x0 && p.minX <= x1 && p.maxZ >= z0 && p.minZ <= z1) near.push_back(&p);
  return coveredBy(near, x0, z0, x1, z1);
}

bool GroundCover::touches(float x0, float z0, float x1, float z1) const {
  return std::any_of(pieces_.begin(), pieces_.end(), [&](const Piece& p) {
    return p.maxX >= x0 && p.minX <= x1 && p.maxZ >= z0 && p.minZ <= z1;
  });
}

bool GroundCover::coveredBy(const std::vector<const Piece*>& near, float x0, float z0, float x1,
                            float z1) const {
  auto onSome = [&](float x, float z) {
    return std::any_of(near.begin(), near.end(), [&](const Piece* p) { return p->holds(x, z); });
  };
  if (!onSome(x0, z0) || !onSome(x1, z0) || !onSome(x0, z1) || !onSome(x1, z1)) return false;
  // A piece is convex: holding the four corners, it holds the square.
  for (const Piece* p : near)
    if (p->holds(x0, z0) && p->holds(x1, z0) && p->holds(x0, z1) && p->holds(x1, z1)) return true;
  if (x1 - x0 <= kGrid && z1 - z0 <= kGrid) return true;
  // Over a seam between pieces: its quarters, down to the grid's size, so
  // only the squares along the seam are looked at closely.
  float mx = (x0 + x1) * 0.5f, mz = (z0 + z1) * 0.5f;
  return coveredBy(near, x0, z0, mx, mz) && coveredBy(near, mx, z0, x1, mz) &&
         coveredBy(near, x0, mz, mx, z1) && coveredBy(near, mx, mz, x1, z1);
}

}  // namespace sp::runtime
