// Park mode's part of the city scene: the controller on the "parkManager"
// object with every level's spawn points, bays, route arrows and obstacle-car
// places (ParkLevels.h), the pools of route arrows and parked cars, the
// bay with its lines, triggers and big arrow, the grade word among the HUD's
// readouts, the clock and the park button on the HUD itself (the rules have
// them shown and the button pressable whatever window is up, so they do not
// step aside with the readouts), and the win panel with its five star slots.
#pragma once

#include <vector>

#include "platform/Engine.h"
#include "scenes/ParkLevels.h"

namespace sp {

class InGameCarSpawnManager;
class NavArrowScript;

void buildParkMode(Engine& e, const std::vector<ParkLevel>& levels, InGameCarSpawnManager& manager,
                   NavArrowScript& arrow, GameObject& canvas, GameObject& hud,
                   GameObject& readouts);

}  // namespace sp
