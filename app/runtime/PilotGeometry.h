// The units, ground-plane geometry and shared habits of the autopilots that
// drive the levels on the real physics. The ground is the XZ plane, +Y up.
#pragma once

#include <cmath>

#include "platform/Math.h"

namespace sp {

inline float toKmh(float metresPerSecond) { return metresPerSecond * 3.6f; }
inline float toMetresPerSecond(float kmh) { return kmh / 3.6f; }

// `v` on the ground: its height dropped.
inline Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// `v` scaled to one metre; straight ahead (+Z) when it has no length to scale.
inline Vec3 unit(Vec3 v) {
  float l = v.length();
  return l > 1e-4f ? v * (1 / l) : Vec3{0, 0, 1};
}

// Signed angle from a to b about +Y in degrees; positive turns right (+Z towards +X).
inline float turnDegrees(Vec3 a, Vec3 b) {
  float cross = a.z * b.x - a.x * b.z;
  float dot = a.x * b.x + a.z * b.z;
  return std::atan2(cross, dot) * 57.29578f;
}

// How hard a pilot brakes (m/s²) when it plans the slowdown before a corner.
inline constexpr float kPlannedBrake = 6;
// A pilot pushing the throttle below kStuckKmh for kStuckAfter seconds has
// hit something and backs away for kReverseFor seconds.
inline constexpr float kStuckKmh = 3, kStuckAfter = 1.5f, kReverseFor = 1.2f;

}  // namespace sp
