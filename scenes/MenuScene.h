// Scene 0, "Menu": the persistent object, the garage controller, the home
// screen with the money display, the achievements list and the options.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace sp {

void buildMenuScene(Engine& engine, const std::string& dataDir);

}  // namespace sp
