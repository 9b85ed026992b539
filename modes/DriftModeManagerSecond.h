// Drift mode on the waterfront and in the arena: no route and no finish.
// After the countdown the player drifts freely until the clock runs out; the
// run is passed when the banked points then reach the level's bronze mark,
// and the tally and saving are city drift's (DriftModeBase). Each level is a
// LevelsForDriftTwo record placed in the scene, which is also its spawn point.
#pragma once

#include <vector>

#include "modes/DriftModeBase.h"

namespace sp {

class LevelsForDriftTwo;

class DriftModeManagerSecond : public DriftModeBase {
  SP_BEHAVIOUR(DriftModeManagerSecond)

 public:
  static constexpr int kLevels = 30;

  std::vector<Ref<LevelsForDriftTwo>> levels;  // index level - 1
  Ref<InGameCarSpawnManager> inGameManager;

  GameObject* spawnPoint(int level) const override;
  int levelCount() const override { return static_cast<int>(levels.size()); }

  void Start() override;
  void Update() override;

  void GoNextLevelDriftSecond();
  void GoNextDRA() { GoNextLevelDriftSecond(); }
  void BackToMenuDS();
  void SaveDS() { save(); }
  void LevelWinDriftSecond() { startTally(); }

  int bronze() const override;
  int silver() const override;
  int gold() const override;

 protected:
  int lastLevelWithNext() const override { return kLevels - 1; }
  Vec3 flyAwayStep() const override { return {20, 15, 0}; }
  InGameCarSpawnManager* manager() const override { return inGameManager.get(); }

 private:
  const LevelsForDriftTwo* record(int level) const;
  void setClock();
  void endOfRun();
  void writeLevelComplete();
};

}  // namespace sp
