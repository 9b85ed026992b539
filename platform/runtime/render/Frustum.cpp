#include "platform/runtime/render/Frustum.h"

#include <cmath>

namespace sp::runtime {

Frustum::Frustum(const Mat4& m) {
  // Each plane is the last row of the matrix plus or minus one of the others.
  for (int p = 0; p < 6; ++p) {
    int row = p / 2;
    float sign = p % 2 == 0 ? 1.0f : -1.0f;
    for (int c = 0; c < 4; ++c) planes_[p][c] = m.at(3, c) + sign * m.at(row, c);
    float length = std::sqrt(planes_[p][0] * planes_[p][0] + planes_[p][1] * planes_[p][1] +
                             planes_[p][2] * planes_[p][2]);
    if (length > 0)
      for (float& c : planes_[p]) c /= length;
  }
}

bool Frustum::intersects(const Bounds& box) const {
  for (const auto& pl : planes_) {
    // The box corner furthest along the plane's normal.
    float x = pl[0] >= 0 ? box.max.x : box.min.x;
    float y = pl[1] >= 0 ? box.max.y : box.min.y;
    float z = pl[2] >= 0 ? box.max.z : box.min.z;
    if (pl[0] * x + pl[1] * y + pl[2] * z + pl[3] < 0) return false;
  }
  return true;
}

bool Frustum::intersects(Vec3 centre, float radius) const {
  for (const auto& pl : planes_)
    if (pl[0] * centre.x + pl[1] * centre.y + pl[2] * centre.z + pl[3] < -radius) return false;
  return true;
}

}  // namespace sp::runtime
