/*
 * Builds quaternions from axis and angle, Euler degrees or a facing direction, and turns them back
 * into degrees. The Euler order in fromEuler and euler must stay matched. Products and vector
 * rotation do not normalise, so they expect unit quaternions.
 */
#include "platform/Math.h"

#include <numbers>

namespace sp {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod of a value just below 0 can round up to exactly 360.
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

// The product a * b turns by b first, then by a.
Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Equals q * v * inverse(q) for a unit q, with two cross products instead of two quaternion
// products.
Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
  float half = degrees * kDegToRad * 0.5f;
  float len = axis.length();
  if (len == 0) return {};
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::fromEuler(Vec3 d) {
  // Applied to a vector, roll about Z acts first, then pitch about X, then yaw about Y.
  return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Vec3 Quat::euler() const {
  // Inverse of fromEuler's Y * X * Z order.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin would return NaN.
  sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
  float ex = std::asin(sinX);
  float ey, ez;
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // Gimbal lock: fold all yaw-like turn into Y.
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  float len = forward.length();
  if (len < 1e-6f) return {};
  Vec3 f = forward * (1.0f / len);
  Vec3 r = cross(up, f);
  // `up` parallel to `forward` gives no right vector, so Z stands in, as when facing straight up
  // with Y as `up`.
  if (r.length() < 1e-6f) r = cross(Vec3{0, 0, 1}, f);
  r = r * (1.0f / r.length());
  Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f to a quaternion.
  float trace = r.x + u.y + f.z;
  Quat q;
  // Each branch makes s four times the component it solves first, choosing one well away from zero
  // to divide by. No turn has trace 3, so s is 4 and w is 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q;
}

}  // namespace sp
