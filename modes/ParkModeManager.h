// Park mode: thirty city levels, each a drive from the spawn point past parked
// cars into a marked bay. The bay's triggers sum up how much of the car lies
// inside (the park points); from 10 points on the bay turns green and the park
// button shows. Pressing it ends the level: the grade (0 to 3 from the points)
// and the health left (up to 2 more) light up to five stars on the win panel,
// one every half second, each paying 6,000. Levels 21 to 30 also run against a
// clock. The result is saved when the player leaves the win panel by the
// next-level or the menu button.
//
// Every level run is one tally: the next-level step clears what the last one
// counted (grade, counters, cash, its star sequence) so that a level's result
// never depends on the level played before it, and a tally's cash is paid at
// most once however often its buttons are pressed.
#pragma once

#include <array>
#include <vector>

#include "modes/ModeController.h"
#include "platform/Render.h"
#include "platform/Widgets.h"

namespace sp {

class InGameCarSpawnManager;

class ParkModeManager : public ModeController {
  SP_BEHAVIOUR(ParkModeManager)

 public:
  static constexpr int kLevels = 30;
  static constexpr int kFirstHardLevel = 21;
  static constexpr int kStarSlots = 5;
  static constexpr int kCashPerStar = 6000;

  // Level data, index level - 1.
  std::vector<ObjectRef> carSpawnsPerLevel;
  std::vector<ObjectRef> parkPlacesPerLevel;
  // levelNArrowLocations and levelNStaticCarLocations for N from 1 to 30.
  std::array<std::vector<ObjectRef>, kLevels> levelArrowLocations;
  std::array<std::vector<ObjectRef>, kLevels> levelStaticCarLocations;
  std::vector<int> hardLevelTimes;  // whole seconds for levels 21 to 30 (entry level - 21)

  // The scene's objects.
  MaterialRef parkPlaceMaterial;   // the bay marking's; its colour is "_Color"
  Ref<Renderer> parkPlaceMarking;  // draws the marking with parkPlaceMaterial
  ObjectRef nextLevelPanel, parkButton, failScreen;
  Ref<Label> levelGrade, hardLevelTimeText;
  Ref<Label> levelWinParkGradeText, levelWinCarHealthText, rewardText;
  Ref<InGameCarSpawnManager> inGameSpawnManager;
  std::vector<ObjectRef> arrowPool, staticCarPool;
  std::vector<ObjectRef> fstars, estars;  // star slots 1 to 5
  ObjectRef parkPlace, navArrow, bigArrow;
  Ref<Button> NL, parkRewardButton;

  // The run.
  std::vector<ObjectRef> currentArrowLocations, currentStaticCarLocations;
  float hardLevelCurrentTime = 0;  // seconds
  bool parked = false;
  bool levelWinStarted = false;
  int currentparkPointForCurrentLevel = 0;
  int finishHealth = 0;
  int parkGrade = 0;
  int starPoint = 0;
  int parkGradeInt = 0, carHealthInt = 0;
  int rewardInt = 0;
  bool under50 = false, under30 = false, under15 = false;
  bool resultPaid = false;  // this tally's cash is in the bank
  // Counts the level runs of this scene visit; trigger points counted in an
  // earlier run are not taken back from this one.
  int levelRun = 0;

  GameObject* spawnPoint(int level) const override { return levelEntry(carSpawnsPerLevel, level); }
  int levelCount() const override { return static_cast<int>(carSpawnsPerLevel.size()); }

  void Start() override;
  void Update() override;

  void SetParked();
  void IncrementParkPoint(int x) { currentparkPointForCurrentLevel += x; }
  void SaveP();
  void GoNextLevelParkCity();
  void GoNextpAD() { GoNextLevelParkCity(); }
  void BackToMenuP();

  bool isHardLevel() const { return currentLevel >= kFirstHardLevel && currentLevel <= kLevels; }

 private:
  void setUpLevel();
  void placePool(const std::vector<ObjectRef>& pool, const std::vector<ObjectRef>& entries,
                 const char* what);
  void grade();
  void paintBay(Color color);
  void startWin();
  Task LevelWinPark(int health);
  Task PGFunc(int tally);
  void showSlot(int slot, bool filled);
  void endOfGrades();
  void setControl(bool on);
  void clearTally();
};

}  // namespace sp
