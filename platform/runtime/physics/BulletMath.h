// Conversions between the game's value types and Bullet's, and the pose of a
// body as the game sees it.
//
// Both sides give a point the same numbers (Y up, +Z forward, +X right) and
// compose rotations the same way (Hamilton quaternions, v' = q v q*), so every
// conversion copies fields: nothing is mirrored or swapped.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/Math.h"
#include "platform/runtime/Pose.h"

namespace sp::runtime {

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(const Pose& p) {
  return btTransform(toBullet(p.rotation), toBullet(p.position));
}
inline Vec3 toGame(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toGame(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Pose toGame(const btTransform& t) {
  return {toGame(t.getOrigin()), toGame(t.getRotation())};
}

}  // namespace sp::runtime
