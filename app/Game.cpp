#include "app/Game.h"

#include "platform/runtime/savefile/SqliteStoreFile.h"
#include "scenes/Scenes.h"

namespace sp {

Game::Game(const GameOptions& options)
    : dataDir_(options.dataDir.empty() ? std::string(SKIDPAD_DATA_DIR) : options.dataDir) {
  if (options.savePath) {
    store_ = std::make_unique<Store>(std::make_unique<SqliteStoreFile>(*options.savePath));
  } else {
    store_ = std::make_unique<Store>();
  }
  VehiclePackage* vehicles = options.vehicles;
  if (!vehicles) {
    auto scripted = std::make_unique<ScriptedVehiclePackage>();
    scripted_ = scripted.get();
    vehicles = scripted.get();
    vehicles_ = std::move(scripted);
  }
  engine_ = std::make_unique<Engine>(*store_);
  engine_->setVehicles(vehicles);
  addScenes(*engine_, dataDir_);
}

Game::~Game() {
  quit();
  engine_.reset();
}

void Game::start(float frameSeconds) {
  engine_->LoadScene(0);
  engine_->frame(frameSeconds);
}

void Game::play(const PlayTarget& target) {
  target.writeTo(*store_);
  engine_->LoadScene(target.scene);
}

void Game::quit() {
  if (quit_) return;
  quit_ = true;
  engine_->shutdown();
}

}  // namespace sp
