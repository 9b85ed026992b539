// Scene 4, "AnimScene": the car just bought, alone on a turning stage under
// the showroom's lights, in its paint, with the way back to the garage.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace sp {

void buildShowcaseScene(Engine& engine, const std::string& dataDir);

}  // namespace sp
