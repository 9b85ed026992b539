// Small value types of the world: vectors, rotations and colours.
//
// Rotations follow the usual game-engine convention: Euler angles in degrees,
// applied Z, then X, then Y (roll, pitch, yaw), Y up, left-handed. Euler angles
// read back from a rotation lie in [0, 360).
#pragma once

#include <cmath>

namespace sp {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat identity() { return {}; }
  static Quat fromEuler(Vec3 degrees);
  static Quat axisAngle(Vec3 axis, float degrees);
  // The rotation that turns +Z towards `forward` with +Y kept as close to `up` as possible.
  static Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
  Vec3 euler() const;  // degrees, each in [0, 360)
  Quat inverse() const { return {-x, -y, -z, w}; }

  friend Quat operator*(Quat a, Quat b);
  friend Vec3 operator*(Quat q, Vec3 v);
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

}  // namespace sp
