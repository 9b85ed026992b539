// The six planes of a view-projection, for dropping what the camera cannot see.
#pragma once

#include "platform/runtime/render/Bounds.h"
#include "platform/runtime/render/Mat4.h"

namespace sp::runtime {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the box lies wholly outside one plane (conservative).
  bool intersects(const Bounds& box) const;
  // False only when the sphere lies wholly outside one plane.
  bool intersects(Vec3 centre, float radius) const;

 private:
  float planes_[6][4];  // a x + b y + c z + d >= 0 inside; (a, b, c) of unit length
};

}  // namespace sp::runtime
