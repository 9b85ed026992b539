// A place on a map and the way it faces, as the level files give them.
#pragma once

#include "platform/Math.h"

namespace sp {

struct LevelPose {
  Vec3 position;
  float yaw = 0;  // degrees about the vertical, 0 facing +Z
};

}  // namespace sp
