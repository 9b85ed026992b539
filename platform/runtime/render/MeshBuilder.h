// Builds meshes out of flat-shaded faces, parts and simple solids.
//
//   MeshBuilder b;
//   b.part("body", 0).surface(Surface::Paint).color({0.8f, 0.1f, 0.1f});
//   b.box({0, 0.5f, 0}, {1, 0.5f, 2});
//   Mesh car = b.build();
//
// Every face is given the direction it looks towards and the builder winds
// it to match (see Mat4.h), so callers never think about vertex order. Faces
// of no area are dropped. A placement (origin and rotation) set with
// `place` applies to every point and direction given after it.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/render/Mesh.h"

namespace sp::runtime {

class MeshBuilder {
 public:
  // Following faces go to this part, made on first use; parts keep that order.
  MeshBuilder& part(const std::string& name, int slot = -1);
  MeshBuilder& color(Color c);
  MeshBuilder& surface(Surface s);
  MeshBuilder& place(Vec3 origin, Quat rotation = {});
  // Tubes and balls that follow get `factor` times the segments and rings
  // they ask for (rounded; a ball's rings a quarter as fast): the same shape
  // rounder, for a model's near level of detail.
  MeshBuilder& roundness(float factor);
  // The sides of tubes that follow are shaded smooth, their faces sharing
  // their corners as a ball's do: a software rasteriser lights half as many.
  MeshBuilder& smoothTubes(bool smooth);

  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
  // a, b, c, d in order round the edge; a flat one shares its four corners.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
  // A convex loop of points, fanned from its first one.
  void polygon(const std::vector<Vec3>& loop, Vec3 outward);
  // Faces a box can leave out, as bits of `skip`.
  static constexpr unsigned kNoBottom = 1, kNoTop = 2, kNoPlusX = 4, kNoMinusX = 8, kNoPlusZ = 16,
                            kNoMinusZ = 32;
  void box(Vec3 centre, Vec3 half, unsigned skip = 0);
  // A round solid from `a` to `b` narrowing from radius ra to rb; rb 0 makes a cone.
  void tube(Vec3 a, Vec3 b, float ra, float rb, int segments, bool caps = true);
  // A closed round solid about `centre`, `radii` along X, Y and Z: `rings`
  // bands from the bottom pole to the top one, `segments` faces round each,
  // shaded smooth.
  void ball(Vec3 centre, Vec3 radii, int segments, int rings);

  Mesh build() const;
  // What build() will hold, for sizing a list that gathers many meshes.
  size_t vertexCount() const;
  size_t indexCount() const;

 private:
  struct Bucket {
    MeshPart part;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
  };
  Vec3 toWorld(Vec3 p) const { return origin_ + rotation_ * p; }
  Bucket& bucket();
  void emit(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
  // A corner in the current colour and surface, already in the world.
  Vertex vertex(Vec3 position, Vec3 normal) const;

  std::vector<Bucket> buckets_;
  size_t current_ = 0;
  uint8_t color_[4] = {255, 255, 255, 255};
  Surface surface_ = Surface::Plain;
  float roundness_ = 1;
  bool smoothTubes_ = false;
  Vec3 origin_;
  Quat rotation_;
};

}  // namespace sp::runtime
