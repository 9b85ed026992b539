// Drift mode's objects in a map scene: the controller (the city's with its
// spawn points, route arrows and finish, or the waterfront and arena one with
// its level records), the progress and live drift labels, and the win panel.
// The clock, the countdown, the fail screen and the navigation arrow are the
// map's, shared with the other modes.
#pragma once

#include <vector>

#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "scenes/DriftLevels.h"

namespace sp {

class InGameCarSpawnManager;

struct PlayScreens {
  GameObject& canvas;
  GameObject& hud;
  GameObject& failScreen;
  Label& clock;
  Label& countdown;
  GameObject& navArrow;
};

// The city (scene 1) gets the route controller; the other maps the free one.
void buildDriftMode(Engine& e, int sceneIndex, const std::vector<DriftLevel>& levels,
                    InGameCarSpawnManager& manager, GameObject& controllerObject,
                    const PlayScreens& screens);

}  // namespace sp
