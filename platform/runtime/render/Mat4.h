// 4 x 4 matrices for the renderer, column-major as GL takes them.
//
// The world is left-handed (Y up, +Z forward) and so is GL's clip space, so
// view and projection need no axis flip: a camera looks down its own +Z.
// Triangles whose (b - a) x (c - a) points out of a solid appear clockwise on
// screen; the renderer culls with glFrontFace(GL_CW).
#pragma once

#include "platform/Math.h"

namespace sp::runtime {

// A point in clip space, before the divide by w.
struct ClipPoint {
  float x, y, z, w;
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  // Rotation then translation: where an object's local points land in the world.
  static Mat4 transform(Vec3 position, Quat rotation);
  static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = {0, 1, 0});
  // Vertical field of view in degrees; depth maps near..far to -1..1.
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 orthographic(float halfWidth, float halfHeight, float nearZ, float farZ);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Vec3 transformPoint(Vec3 p) const;  // with the divide by w
  ClipPoint toClip(Vec3 p) const;     // without it
  friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace sp::runtime
