/*
 * Gathers shapes into one bucket of vertices and indices for each part, and build joins the
 * buckets into a Mesh. Part, colour, surface, placing, roundness and tube smoothing are state:
 * each stays as set and applies to the shapes added after it. Flat faces end in emit or in quad's
 * four shared corners, which turn themselves to face the outward direction given. Smooth tubes and
 * balls write shared vertices straight into the bucket and settle their own winding.
 */
#include "platform/runtime/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sp::runtime {
namespace {

// Clamped first, since a float outside the byte's range has no defined conversion. The 0.5 rounds
// to the nearest: 0.5 gives 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Vec3 normalised(Vec3 v) {
  float len = v.length();
  // A vector of no length comes back as it is, rather than divided by zero.
  return len > 0 ? v * (1.0f / len) : v;
}

// Any unit vector at right angles to `v`.
Vec3 perpendicular(Vec3 v) {
  // Crossing with Y fails as v nears the vertical, where the product shrinks to nothing, so X
  // takes over there. The 0.9 expects v to be a unit vector.
  Vec3 other = std::fabs(v.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  return normalised(cross(v, other));
}

// Never goes below the count asked for: 8 becomes 16 at a factor of 2 but stays 8 at 0.5.
int rounder(int count, float factor) {
  return std::max(count, static_cast<int>(std::lround(static_cast<float>(count) * factor)));
}

}  // namespace

MeshBuilder& MeshBuilder::part(const std::string& name, int slot) {
  // Choosing a name and slot used before goes on filling that bucket, so a part can be left and
  // taken up again and still comes out as one run.
  for (size_t i = 0; i < buckets_.size(); ++i)
    if (buckets_[i].part.name == name && buckets_[i].part.slot == slot) {
      current_ = i;
      return *this;
    }
  buckets_.push_back({{name, 0, 0, slot}, {}, {}});
  current_ = buckets_.size() - 1;
  return *this;
}

MeshBuilder& MeshBuilder::color(Color c) {
  color_[0] = toByte(c.r), color_[1] = toByte(c.g), color_[2] = toByte(c.b),
  color_[3] = toByte(c.a);
  return *this;
}

MeshBuilder& MeshBuilder::surface(Surface s) {
  surface_ = s;
  return *this;
}

MeshBuilder& MeshBuilder::place(Vec3 origin, Quat rotation) {
  origin_ = origin;
  rotation_ = rotation;
  return *this;
}

MeshBuilder& MeshBuilder::roundness(float factor) {
  roundness_ = factor;
  return *this;
}

MeshBuilder& MeshBuilder::smoothTubes(bool smooth) {
  smoothTubes_ = smooth;
  return *this;
}

MeshBuilder::Bucket& MeshBuilder::bucket() {
  // Shapes added before any part is chosen go into one called "main".
  if (buckets_.empty()) part("main");
  return buckets_[current_];
}

void MeshBuilder::emit(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
  Vec3 n = cross(b - a, c - a);
  float area2 = n.length();
  // The cross product's length is twice the triangle's area. A sliver is dropped here, before the
  // division below, as it has no usable normal.
  if (area2 < 1e-7f) return;
  // Only the sign counts, so outward may be rough and of any length, and callers may list the
  // corners in either direction.
  if (dot(n, outward) < 0) {
    std::swap(b, c);
    n = n * -1.0f;
  }
  n = n * (1.0f / area2);
  Bucket& bk = bucket();
  auto base = static_cast<uint32_t>(bk.vertices.size());
  // Each triangle gets three vertices of its own, which keeps its edges sharp.
  for (Vec3 p : {a, b, c}) bk.vertices.push_back(vertex(p, n));
  bk.indices.insert(bk.indices.end(), {base, base + 1, base + 2});
}

Vertex MeshBuilder::vertex(Vec3 position, Vec3 normal) const {
  Vertex v;
  v.position = position;
  v.normal = normal;
  std::copy_n(color_, 4, v.color);
  v.surface = surface_;
  return v;
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
  emit(toWorld(a), toWorld(b), toWorld(c), rotation_ * outward);
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  a = toWorld(a), b = toWorld(b), c = toWorld(c), d = toWorld(d);
  outward = rotation_ * outward;
  Vec3 n1 = cross(b - a, c - a), n2 = cross(c - a, d - a);
  float l1 = n1.length(), l2 = n2.length();
  // A flat quad is two triangles on four corners, so each corner is lit once;
  // a bent or half-degenerate one is two faces of its own.
  if (l1 < 1e-7f || l2 < 1e-7f || dot(n1, n2) < 0.9999f * l1 * l2) {
    emit(a, b, c, outward);
    emit(a, c, d, outward);
    return;
  }
  Vec3 n = normalised(n1 + n2);
  // The corners are stored in the order given, and a flip changes only the indices: 0 2 1 and 0 3
  // 2 in place of 0 1 2 and 0 2 3.
  bool flip = dot(n, outward) < 0;
  if (flip) n = n * -1.0f;
  Bucket& bk = bucket();
  auto base = static_cast<uint32_t>(bk.vertices.size());
  for (Vec3 p : {a, b, c, d}) bk.vertices.push_back(vertex(p, n));
  if (flip)
    bk.indices.insert(bk.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  else
    bk.indices.insert(bk.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Fans out from the first corner, which suits convex loops: five corners give three triangles.
// Fewer than three give none.
void MeshBuilder::polygon(const std::vector<Vec3>& loop, Vec3 outward) {
  for (size_t i = 1; i + 1 < loop.size(); ++i) triangle(loop[0], loop[i], loop[i + 1], outward);
}

void MeshBuilder::box(Vec3 c, Vec3 h, unsigned skip) {
  // Names a corner by its signs, as h is half the size: p(1, -1, 1) is the lower corner at +X and
  // +Z.
  auto p = [&](float sx, float sy, float sz) { return c + Vec3{sx * h.x, sy * h.y, sz * h.z}; };
  if (!(skip & kNoPlusX)) quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), {1, 0, 0});
  if (!(skip & kNoMinusX)) quad(p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1), {-1, 0, 0});
  if (!(skip & kNoPlusZ)) quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), {0, 0, 1});
  if (!(skip & kNoMinusZ)) quad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), {0, 0, -1});
  if (!(skip & kNoTop)) quad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), {0, 1, 0});
  if (!(skip & kNoBottom)) quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), {0, -1, 0});
}

void MeshBuilder::tube(Vec3 a, Vec3 b, float ra, float rb, int segments, bool caps) {
  segments = rounder(segments, roundness_);
  Vec3 axis = normalised(b - a);
  // u and v are at right angles to the axis and to each other, so cosine and sine of them trace
  // the circle round it.
  Vec3 u = perpendicular(axis), v = cross(axis, u);
  auto across = [&](int i) {
    float t =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    return u * std::cos(t) + v * std::sin(t);
  };
  // Sides and caps both use these corners, so they meet exactly.
  std::vector<Vec3> capA, capB;
  for (int i = 0; i < segments; ++i) {
    capA.push_back(a + across(i) * ra);
    capB.push_back(b + across(i) * rb);
  }
  if (smoothTubes_) {
    Bucket& bk = bucket();
    // The bucket may already hold other shapes, so the indices below count from here.
    auto first = static_cast<uint32_t>(bk.vertices.size());
    // Leaning out as the side narrows from ra to rb over its length.
    float lean = (ra - rb) / std::max((b - a).length(), 1e-6f);
    for (int i = 0; i < segments; ++i) {
      // The tilt follows the taper: from radius 1 to 0.5 over a length of 2, lean is 0.25 and the
      // normal tips that much towards b.
      Vec3 n = rotation_ * normalised(across(i) + axis * lean);
      bk.vertices.push_back(vertex(toWorld(capA[static_cast<size_t>(i)]), n));
      bk.vertices.push_back(vertex(toWorld(capB[static_cast<size_t>(i)]), n));
    }
    // Wound as emit() winds them: each face's corners turn outward-facing.
    bool turned = dot(cross(across(1) - across(0), axis), across(0)) < 0;
    for (int i = 0; i < segments; ++i) {
      // Vertices alternate between end a and end b, hence the step of 2 and the + 1 for b. The
      // remainder joins the last face to the first.
      auto a0 = first + 2 * static_cast<uint32_t>(i),
           a1 = first + 2 * static_cast<uint32_t>((i + 1) % segments);
      uint32_t b0 = a0 + 1, b1 = a1 + 1;
      // At a pointed end two of this triangle's corners are the same point, so it is left out; the
      // next line does the same for end b.
      if (ra > 0) bk.indices.insert(bk.indices.end(), {a0, turned ? b1 : a1, turned ? a1 : b1});
      if (rb > 0) bk.indices.insert(bk.indices.end(), {a0, turned ? b0 : b1, turned ? b1 : b0});
    }
  } else {
    for (size_t i = 0; i < capA.size(); ++i) {
      size_t j = (i + 1) % capA.size();
      Vec3 mid = (capA[i] + capA[j] + capB[i] + capB[j]) * 0.25f;
      // Outward is the face's middle less the nearest point on the axis, which points straight
      // away from the tube.
      quad(capA[i], capA[j], capB[j], capB[i], mid - (a + axis * dot(mid - a, axis)));
    }
  }
  if (!caps) return;
  // Needs no test of ra: with a radius of 0 the triangles have no area and emit drops them. The
  // caps have vertices of their own, so the rim stays a hard edge.
  polygon(capA, axis * -1.0f);
  if (rb > 0) polygon(capB, axis);
}

void MeshBuilder::ball(Vec3 centre, Vec3 radii, int segments, int rings) {
  // Shaded smooth: its faces share their corners, so a software renderer
  // lights each corner once rather than once for every face that meets there.
  segments = rounder(segments, roundness_);
  // Rings grow by only a quarter of the extra roundness: at 2 the segments double, while 8 rings
  // become 10.
  rings = rounder(rings, 1 + (roundness_ - 1) * 0.25f);
  Bucket& bk = bucket();
  auto first = static_cast<uint32_t>(bk.vertices.size());
  // Rows run from the bottom pole to the top. Each holds segments + 1 vertices, the last lying
  // where the first does, so the faces need no wrapping round.
  for (int k = 0; k <= rings; ++k)
    for (int i = 0; i <= segments; ++i) {
      float around =
          2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
      float up = std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(rings);
      Vec3 unit{std::cos(around) * std::sin(up), -std::cos(up), std::sin(around) * std::sin(up)};
      // The position multiplies by the radii but the normal divides by them, which keeps it square
      // to a stretched ball's surface; no radius may be 0.
      bk.vertices.push_back(
          vertex(toWorld(centre + Vec3{unit.x * radii.x, unit.y * radii.y, unit.z * radii.z}),
                 rotation_ * normalised({unit.x / radii.x, unit.y / radii.y, unit.z / radii.z})));
    }
  auto at = [&](int i, int k) { return first + static_cast<uint32_t>(k * (segments + 1) + i); };
  // Counter-clockwise seen from outside; at the poles one triangle of each quad has no area.
  for (int k = 0; k < rings; ++k)
    for (int i = 0; i < segments; ++i) {
      uint32_t a = at(i, k), b = at(i + 1, k), c = at(i + 1, k + 1), d = at(i, k + 1);
      if (k > 0) bk.indices.insert(bk.indices.end(), {a, c, b});
      if (k < rings - 1) bk.indices.insert(bk.indices.end(), {a, d, c});
    }
}

size_t MeshBuilder::vertexCount() const {
  size_t n = 0;
  // Leaves out a bucket without indices, as build does, so the count matches the mesh.
  for (const Bucket& bk : buckets_) n += bk.indices.empty() ? 0 : bk.vertices.size();
  return n;
}

size_t MeshBuilder::indexCount() const {
  size_t n = 0;
  for (const Bucket& bk : buckets_) n += bk.indices.size();
  return n;
}

Mesh MeshBuilder::build() const {
  Mesh mesh;
  for (const Bucket& bk : buckets_) {
    // A part that was chosen but never given a face is left out of the mesh.
    if (bk.indices.empty()) continue;
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    MeshPart p = bk.part;
    p.firstIndex = static_cast<uint32_t>(mesh.indices.size());
    p.indexCount = static_cast<uint32_t>(bk.indices.size());
    mesh.vertices.insert(mesh.vertices.end(), bk.vertices.begin(), bk.vertices.end());
    // Each bucket counts its vertices from 0, so its indices shift by the number already in the
    // mesh. The buckets are only read, so building again gives the same result.
    for (uint32_t i : bk.indices) mesh.indices.push_back(base + i);
    mesh.parts.push_back(p);
  }
  return mesh;
}

}  // namespace sp::runtime
