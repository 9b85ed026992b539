/*
 * Builds the renderer's matrices, multiplies them and applies them to points. A Mat4 starts as the
 * identity, so a builder need not touch the entries that stay so. Points stand as columns on the
 * right of the matrix: toClip gives the raw result, and transformPoint divides it by w.
 */
#include "platform/runtime/render/Mat4.h"

#include <numbers>

namespace sp::runtime {

// In a * b the point meets b first, so a projection goes left of the view.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Mat4 Mat4::transform(Vec3 position, Quat q) {
  Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
  Mat4 r;
  r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
  r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
  r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
  r.at(0, 3) = position.x, r.at(1, 3) = position.y, r.at(2, 3) = position.z;
  return r;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = target - eye;
  f = f * (1.0f / f.length());
  Vec3 s = cross(up, f);
  // Looking straight up or down makes the default up parallel to f and their cross product zero,
  // so Z stands in for up.
  if (s.length() < 1e-6f) s = cross(Vec3{0, 0, 1}, f);
  s = s * (1.0f / s.length());
  Vec3 u = cross(f, s);
  Mat4 r;
  r.at(0, 0) = s.x, r.at(0, 1) = s.y, r.at(0, 2) = s.z, r.at(0, 3) = -dot(s, eye);
  r.at(1, 0) = u.x, r.at(1, 1) = u.y, r.at(1, 2) = u.z, r.at(1, 3) = -dot(u, eye);
  r.at(2, 0) = f.x, r.at(2, 1) = f.y, r.at(2, 2) = f.z, r.at(2, 3) = -dot(f, eye);
  return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
  // Dividing by 360 both halves the angle and turns degrees into radians: 90 degrees gives the
  // tangent of 45, so f is 1.
  float f = 1.0f / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360.0f);
  Mat4 r;
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
  r.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
  // w takes the view depth, so the later divide shrinks far things; the identity's 1 in the corner
  // has to go.
  r.at(3, 2) = 1;
  r.at(3, 3) = 0;
  return r;
}

Mat4 Mat4::orthographic(float halfWidth, float halfHeight, float nearZ, float farZ) {
  Mat4 r;
  r.at(0, 0) = 1.0f / halfWidth;
  r.at(1, 1) = 1.0f / halfHeight;
  r.at(2, 2) = 2.0f / (farZ - nearZ);
  r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
  return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  ClipPoint c = toClip(p);
  return {c.x / c.w, c.y / c.w, c.z / c.w};
}

ClipPoint Mat4::toClip(Vec3 p) const {
  auto row = [&](int r) { return at(r, 0) * p.x + at(r, 1) * p.y + at(r, 2) * p.z + at(r, 3); };
  return {row(0), row(1), row(2), row(3)};
}

}  // namespace sp::runtime
