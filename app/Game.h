// The game assembled: the store, the engine with the five scenes, and the
// quit steps. Both the headless runner and the window drive a Game.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/PlayTarget.h"
#include "platform/Engine.h"
#include "platform/Store.h"
#include "platform/headless/ScriptedAds.h"
#include "platform/headless/ScriptedVehicle.h"

namespace sp {

struct GameOptions {
  std::string dataDir;                  // scene data; the game's own when empty (DataFolder.h)
  std::optional<std::string> savePath;  // the save file; in memory when unset
  VehiclePackage* vehicles = nullptr;   // the cars; the scripted headless ones when null
  AdProvider* ads = nullptr;            // the adverts; the scripted headless ones when null
};

class Game {
 public:
  explicit Game(const GameOptions& options);
  ~Game();

  Engine& engine() { return *engine_; }
  // The headless vehicle that scripts drive; nullptr when the options brought cars.
  ScriptedVehiclePackage* scriptedVehicles() { return scripted_; }
  // The headless adverts that scripts raise events on; nullptr when the options brought adverts.
  ScriptedAdProvider* scriptedAds() { return scriptedAds_; }
  Store& store() { return *store_; }
  const std::string& dataDir() const { return dataDir_; }

  // Launches: scene 0 loads and its first frame runs.
  void start(float frameSeconds);
  // After start: what the menu does before a map, the keys of `target`
  // written, its mode's handling preset selected and its scene asked for (it
  // loads at the next frame).
  void play(const PlayTarget& target);
  // The player closes the game: the quit steps run once.
  void quit();
  // Quits, then launches again on the same store with a new engine, so the
  // engine's and the vehicle package's settings are a fresh launch's.
  void relaunch(float frameSeconds);

 private:
  void assemble();

  std::string dataDir_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<VehiclePackage> vehicles_;
  VehiclePackage* driving_ = nullptr;  // vehicles_ or the options' own
  ScriptedVehiclePackage* scripted_ = nullptr;
  std::unique_ptr<AdProvider> ads_;
  AdProvider* advertising_ = nullptr;  // ads_ or the options' own
  ScriptedAdProvider* scriptedAds_ = nullptr;
  std::unique_ptr<Engine> engine_;
  bool quit_ = false;
};

}  // namespace sp
