// Time mode: from the spawn point through a fixed chain of checkpoints
// against the clock. Each checkpoint adds its bonus; the time left at the last
// one decides the stars (bronze, silver and gold thresholds per level) and the
// cash, which the win panel counts up phase by phase. The result is saved when
// the player leaves the win panel by the next-level or the menu button.
#pragma once

#include <array>
#include <vector>

#include "modes/ModeController.h"
#include "platform/Widgets.h"

namespace sp {

class InGameCarSpawnManager;

class TimeModeManager : public ModeController {
  SP_BEHAVIOUR(TimeModeManager)

 public:
  static constexpr int kMaxLevels = 30;

  Ref<InGameCarSpawnManager> inGameSpawnManager;
  Ref<Label> timeText, BCTimeText, winScreenText;
  Ref<Label> levelWinTText, levelWinBSGTText, levelWinRText;
  // levelNCheckpointLocations for N from 1 to 30: the ordered checkpoint locations.
  std::array<std::vector<ObjectRef>, kMaxLevels> levelCheckpointLocations;
  std::vector<ObjectRef> carSpawnsPerLevel;                // index level - 1
  std::vector<float> goldTimes, silverTimes, bronzeTimes;  // seconds left for stars 3, 2, 1
  Ref<Button> NL, timeRewardButton;
  ObjectRef navArrow, checkpoint, winScreen, failScreen;
  ObjectRef fstar1, fstar2, fstar3, estar1, estar2, estar3;
  std::vector<ObjectRef> currentLocations;
  int currentCheckpoint = 0;
  float startTime = 0;  // seconds left on the clock
  float bCTime = 3;     // seconds of countdown left
  int bCTimeInt = 3;
  bool gameStarted = false, levelWin = false, levelFinished = false;
  float finishTime = 0;  // seconds left at the win
  float timeInt = 0;     // result count: seconds still to count
  float bsgTimeInt = 0;  // result count: seconds counted
  float temp = 0.5f;     // seconds until the next count step
  int rewardInt = 0;
  bool levelWinFirst = false, levelWinSecond = false, levelWinThird = false, levelWinFourth = false;
  bool tempLW = false;
  bool under70 = true, under50 = true, under30 = true;

  static constexpr float kCashPerSecond = 200;  // conversion of time to cash, x2 per step

  GameObject* spawnPoint(int level) const override { return levelEntry(carSpawnsPerLevel, level); }
  int levelCount() const override { return static_cast<int>(carSpawnsPerLevel.size()); }

  void Start() override;
  void Update() override;

  void AddTime();
  void FireCheckpoint();
  void FirstStar();
  void SecondStar();
  void ThirdStar();
  void LevelWinTime();
  void SaveT();
  void GoNextLevel();
  void GoNextAD() { GoNextLevel(); }
  void BackToMenuT();

 private:
  void moveCheckpointTo(size_t index);
  void setControl(bool on);
  void win();
  void countResult();
  void countStep(float moved);
  // One of the first three phases against threshold T; true when its star was given.
  bool starPhase(float threshold, void (TimeModeManager::*award)());
  void endOfCount();
  bool isLastLevel() const;
  float threshold(const std::vector<float>& list) const;
  void showResultTimes();
};

}  // namespace sp
