// The game over the real physics: the DriveWorld for the loaded map and the
// Game whose vehicle package it provides, built in that order. The window,
// the headless physics runs, the benchmarks and the tests assemble the game
// through it.
//
//   PhysicsGame run(GameOptions{dataDir, savePath});
//   run.game.start(PhysicsGame::kFrameSeconds);
//   each frame:  run.frame(input);          // fixed 1/60 s, headless
//   or, in the window:  run.world.vehicles().input() = ...;
//                       run.game.engine().frame(dt);  run.world.update(run.game.engine(), dt);
#pragma once

#include "app/Game.h"
#include "app/runtime/DriveWorld.h"
#include "platform/runtime/physics/VehicleInput.h"

namespace sp {

struct PhysicsGame {
  // Headless runs step at this fixed rate, so every run gives the same result.
  static constexpr float kFrameSeconds = 1.0f / 60;

  // `options.vehicles` is set to the world's package; an empty data folder is the game's own
  // (DataFolder.h).
  explicit PhysicsGame(GameOptions options);

  // One fixed frame: the game's, then the physics steps under it.
  void frame();
  // The same, with the driver's input for this frame handed to the car first.
  void frame(const runtime::VehicleInput& input);

  DriveWorld world;
  Game game;
};

}  // namespace sp
