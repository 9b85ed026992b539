// Where an object is and how it is turned, in world space: what the physics
// hands the renderer for the things it moves.
#pragma once

#include "platform/Math.h"

namespace sp::runtime {

struct Pose {
  Vec3 position;
  Quat rotation;
};

}  // namespace sp::runtime
