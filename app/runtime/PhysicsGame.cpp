/*
 * Runs the game's frame before the physics, so the physics steps on what the game has just set.
 */
#include "app/runtime/PhysicsGame.h"

#include <string>
#include <utility>

#include "app/DataFolder.h"

namespace sp {
namespace {

GameOptions drivenBy(GameOptions options, DriveWorld& world) {
  options.dataDir = world.dataDir();
  options.vehicles = &world.vehicles();
  return options;
}

}  // namespace

// world is declared before game, so options.dataDir is read here before options is moved away.
PhysicsGame::PhysicsGame(GameOptions options)
    : world(gameDataFolder(options.dataDir)), game(drivenBy(std::move(options), world)) {}

void PhysicsGame::frame() {
  game.engine().frame(kFrameSeconds);
  world.update(game.engine(), kFrameSeconds);
}

void PhysicsGame::frame(const runtime::VehicleInput& input) {
  world.vehicles().input() = input;
  frame();
}

}  // namespace sp
