#include "app/Game.h"

#include "app/DataFolder.h"
#include "core/PlayableStates.h"
#include "platform/runtime/savefile/SqliteStoreFile.h"
#include "scenes/Scenes.h"

namespace sp {

Game::Game(const GameOptions& options) : dataDir_(gameDataFolder(options.dataDir)) {
  if (options.savePath) {
    store_ = std::make_unique<Store>(std::make_unique<SqliteStoreFile>(*options.savePath));
  } else {
    store_ = std::make_unique<Store>();
  }
  driving_ = options.vehicles;
  if (!driving_) {
    auto scripted = std::make_unique<ScriptedVehiclePackage>();
    // The raw pointers are taken before ownership moves to vehicles_; they stay valid because that
    // object lives as long as the Game.
    scripted_ = scripted.get();
    driving_ = scripted.get();
    vehicles_ = std::move(scripted);
  }
  advertising_ = options.ads;
  if (!advertising_) {
    auto scripted = std::make_unique<ScriptedAdProvider>();
    scriptedAds_ = scripted.get();
    advertising_ = scripted.get();
    ads_ = std::move(scripted);
  }
  assemble();
}

void Game::assemble() {
  engine_ = std::make_unique<Engine>(*store_);
  engine_->setVehicles(driving_);
  engine_->setAds(advertising_);
  addScenes(*engine_, dataDir_);
}

void Game::relaunch(float frameSeconds) {
  quit();
  // The closed game's adverts must not reach into its engine any more.
  advertising_->forgetAdverts();
  // The old engine goes before assemble builds the next, so two never share the store.
  engine_.reset();
  // The vehicle package survives the relaunch, so its camera mode has to be reset by hand.
  driving_->setCameraMode(CameraMode::ThirdPersonChase);
  quit_ = false;
  assemble();
  start(frameSeconds);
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
  if (auto preset = presetOfMode(target.mode)) engine_->vehicleSettings().handling = *preset;
  engine_->LoadScene(target.scene);
}

void Game::quit() {
  // Makes the destructor harmless after an explicit quit; relaunch clears the flag for the new
  // engine.
  if (quit_) return;
  quit_ = true;
  engine_->shutdown();
}

}  // namespace sp
