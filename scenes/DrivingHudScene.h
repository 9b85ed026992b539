// The driving screen's own readouts (modes/DrivingHud.h) on a map scene: the
// speedometer, the mode's figure, the health bar, the pop-up, the win
// panel's captions and the cash and gold icons, and the fail panel's reason.
#pragma once

#include <string>

#include "platform/GameObject.h"

namespace sp {

class InGameCarSpawnManager;

struct DrivingHudParts {
  GameObject& hud;
  GameObject& winScreen;
  GameObject& failScreen;
  GameObject& moneys;  // the money display: cash, then gold
  InGameCarSpawnManager& manager;
};

void buildDrivingHud(Engine& e, const std::string& dataDir, const DrivingHudParts& parts);

}  // namespace sp
