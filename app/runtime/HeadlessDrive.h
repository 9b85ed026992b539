// The real vehicle physics without a window, at a fixed 60 frames a second,
// so every run of the same command gives the same result.
//
//   skidpad --headless --physics [--play STATE [LEVEL]] [--frames N]
//       runs the game (the menu, or the map of --play) for N frames (600 by
//       default) and prints where the player's car ended up;
//   skidpad --autopilot TimeCity 3
//       lets the Autopilot drive the level and prints its finish against the
//       level's bronze, silver and gold times; exit 0 when it won with at
//       least one star, 1 when it did not;
//   skidpad --autopilot ParkCity 3
//       lets the ParkAutopilot park in level 3 (ParkAutopilot.h).
#pragma once

#include "app/CommandLine.h"
#include "platform/Engine.h"

namespace sp {

int runHeadlessPhysics(const CommandLine& options);
// Clicks the close button of a tutorial panel that holds the game, as a player would.
void closeTutorials(Engine& engine);
int runAutopilot(const CommandLine& options);

}  // namespace sp
