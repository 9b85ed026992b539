// The game's five scenes by build index, built from the data folder.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace sp {

void addScenes(Engine& engine, const std::string& dataDir);

}  // namespace sp
