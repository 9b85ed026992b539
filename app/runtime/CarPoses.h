// What the renderer asks the physics while it draws: the cars' poses blended
// between the last two physics steps, and how their wheels roll and steer.
#pragma once

#include "platform/runtime/render/GameRenderer.h"

namespace sp {

runtime::PoseHooks carPoseHooks();

}  // namespace sp
