// Drift mode on the city: after the countdown the player drives from the
// level's spawn point to its finish before the clock runs out, scoring drift
// points on the way; route arrows mark the way. Reaching the finish in time
// wins whatever the points; the banked points then decide the stars and the
// cash (DriftModeBase). The clock running out first fails the run.
#pragma once

#include <array>
#include <vector>

#include "modes/DriftModeBase.h"

namespace sp {

class DriftModeManager : public DriftModeBase {
  SP_BEHAVIOUR(DriftModeManager)

 public:
  static constexpr int kLevels = 10;
  static constexpr int kArrows = 10;

  Ref<InGameCarSpawnManager> inGameSpawnManager;
  std::vector<ObjectRef> carSpawnsPerLevel;        // index level - 1
  std::vector<ObjectRef> finishLocationsPerLevel;  // index level - 1
  // levelNArrowLocations for N from 1 to 10: where the route arrows stand.
  std::array<std::vector<ObjectRef>, kLevels> levelArrowLocations;
  std::vector<float> levelTimes;  // seconds on the clock
  std::vector<int> bronzeDriftPoint, silverDriftPoint, goldDriftPoint;
  std::vector<ObjectRef> arrowPool;
  ObjectRef finishCheckpoint, navArrow;
  std::vector<ObjectRef> currentArrowLocations;
  bool levelWin = false;  // the finish was reached: the clock can no longer fail the run

  GameObject* spawnPoint(int level) const override { return levelEntry(carSpawnsPerLevel, level); }
  int levelCount() const override { return static_cast<int>(carSpawnsPerLevel.size()); }

  void Start() override;
  void Update() override;

  void GoNextLevelDriftCity();
  void GoNextDRA() { GoNextLevelDriftCity(); }
  void BackToMenuD();
  void SaveD() { save(); }
  void LevelWinDrift() { startTally(); }

  int bronze() const override;
  int silver() const override;
  int gold() const override;

 protected:
  int lastLevelWithNext() const override { return kLevels - 1; }
  Vec3 flyAwayStep() const override { return {0, 10, 0}; }
  InGameCarSpawnManager* manager() const override { return inGameSpawnManager.get(); }

 private:
  void placeLevel();
  void timeOut();
  void startWin();
  void writeLevelComplete();
};

}  // namespace sp
