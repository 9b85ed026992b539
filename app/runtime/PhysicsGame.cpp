#include "app/runtime/PhysicsGame.h"

#include <string>
#include <utility>

namespace sp {
namespace {

GameOptions drivenBy(GameOptions options, VehiclePackage& vehicles) {
  options.vehicles = &vehicles;
  return options;
}

}  // namespace

PhysicsGame::PhysicsGame(GameOptions options)
    : world(options.dataDir.empty() ? std::string(SKIDPAD_DATA_DIR) : options.dataDir),
      game(drivenBy(std::move(options), world.vehicles())) {}

void PhysicsGame::frame() {
  game.engine().frame(kFrameSeconds);
  world.update(game.engine(), kFrameSeconds);
}

void PhysicsGame::frame(const runtime::VehicleInput& input) {
  world.vehicles().input() = input;
  frame();
}

}  // namespace sp
