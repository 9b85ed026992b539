// An axis-aligned box, grown point by point; empty until the first point.
#pragma once

#include <algorithm>

#include "platform/Math.h"

namespace sp::runtime {

struct Bounds {
  // Inverted corners let the first point replace both, and are what empty() looks for.
  Vec3 min{1e30f, 1e30f, 1e30f};
  Vec3 max{-1e30f, -1e30f, -1e30f};

  bool empty() const { return min.x > max.x; }
  void add(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  void add(const Bounds& b) {
    // An empty box still holds its 1e30 corners; adding them would stretch this one across
    // everything.
    if (b.empty()) return;
    add(b.min);
    add(b.max);
  }
  Vec3 size() const { return empty() ? Vec3{} : max - min; }
  // An empty box gives the origin, as its corners cancel out.
  Vec3 centre() const { return (min + max) * 0.5f; }
  bool contains(Vec3 p, float slack = 0) const {
    return p.x >= min.x - slack && p.x <= max.x + slack && p.y >= min.y - slack &&
           p.y <= max.y + slack && p.z >= min.z - slack && p.z <= max.z + slack;
  }
};

}  // namespace sp::runtime
