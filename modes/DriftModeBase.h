// What both drift controllers share: the three-second countdown and the
// clock, the drift scoring with its banking and fly-away label, the progress
// label, the win tally that counts the banked points into stars and cash, and
// the saving of the result.
//
// A drift is scored while the car slides forward: the live label shows the
// in-game manager's running counter; when the slide ends the label swells for
// a second, flies away and only then are its points banked. The win tally
// then moves points one step a frame from what is left to what is counted:
// bronze, silver and gold phases (each star pays twice its threshold), then a
// leftover phase that pays for every remaining point. The stars saved come
// from the banked total, not from the tally.
//
// The city controller (DriftModeManager) and the waterfront and arena one
// (DriftModeManagerSecond) run these steps in their own Update, around their
// own way of ending a run.
#pragma once

#include "modes/ModeController.h"
#include "platform/Widgets.h"

namespace sp {

class InGameCarSpawnManager;

class DriftModeBase : public ModeController {
 public:
  int currentDriftPoint = 0;  // the drift being shown; banked when it ends
  int totalDriftPoint = 0;    // banked in this run
  int levelWDP = 0;           // win tally: points still to count
  int levelWinBSG = 0;        // win tally: points counted
  int rewardInt = 0;          // win tally: cash earned
  ObjectRef driftNextLevelPanel, failScreen;
  Ref<Label> driftPointText, currentDriftPointText, timeText, BCTimeText;
  Ref<Label> levelWinDriftPointText, levelWinBSGText, rewardText, levelCompText;
  ObjectRef fstar1, fstar2, fstar3, estar1, estar2, estar3;
  Ref<Button> NL, driftRewardButton;
  bool pointToAdd = false, pointAdded = false;
  bool driftingEnded = true;  // the last drift went to the banking sequence
  bool inRoutine = false, textChangeRoutine = false;
  float startTime = 0;  // seconds left on the clock
  float bCTime = 3;     // seconds of countdown left
  bool levelFinished = false, gameStarted = false;
  int bCTimeInt = 3;
  int starNum = 0;
  bool levelWinStarted = false;
  bool levelWinFirst = false, levelWinSecond = false, levelWinThird = false, levelWinFourth = false;
  bool temp = false;                     // the running tally phase is at its first step
  Vec3 tempPosition, tempDriftPointLoc;  // the live label's working and home positions

  // The level's thresholds (drift points); 0 for a level the lists do not hold.
  virtual int bronze() const = 0;
  virtual int silver() const = 0;
  virtual int gold() const = 0;

  // The tally's star steps and empty-star sequences, public so scene data and
  // scripts reach them by name as they do every timed sequence.
  void FirstStar() { starStep(1); }
  void SecondStar() { starStep(2); }
  void ThirdStar() { starStep(3); }
  void OneEStar() { startCoroutine(emptyStars(1)); }
  void TwoEStar() { startCoroutine(emptyStars(2)); }
  void ThreeEStar() { startCoroutine(emptyStars(3)); }

 protected:
  // The last level whose win panel offers the next level.
  virtual int lastLevelWithNext() const = 0;
  // How far the live label flies each frame, in screen units (y up).
  virtual Vec3 flyAwayStep() const = 0;
  virtual InGameCarSpawnManager* manager() const = 0;

  template <class T>
  static void describeShared(ClassBuilder<T>& c);

  void setControl(bool on);
  // The countdown and the clock (the clock only once the countdown is over).
  void runClock();
  void scoreDrift();
  void showProgress();
  // One step of the running tally phase.
  void countTally();
  void startTally();
  // The result into the store: cash, stars, counters and achievements.
  void save();
  // Saves, and back to the menu on the everyday handling.
  void backToMenu();
  // Saves and starts the next level on the same map; past the last level,
  // where the win panel offers none, it goes back to the menu instead.
  bool startNextLevel();
  // What every next-level step resets before the new run: the banked points,
  // the countdown and what is left of the last tally.
  void resetForNextRun();
  void showCountdown();

 private:
  Task DriftRoutine();
  Task tallyStart();
  Task emptyStars(int count);
  void starPhase(int k);
  void starStep(int k);
  void leftoverPhase();
  void beginLeftover();
  int threshold(int k) const;
  void showTally(bool withReward);

  bool leftoverFirstStep_ = false;
  // Counts the tallies of this scene visit, so the empty stars of the last
  // one never land on the next level's panel.
  int tallyNumber_ = 0;
};

template <class T>
void DriftModeBase::describeShared(ClassBuilder<T>& c) {
  using B = DriftModeBase;
  c.field("currentLevel", &B::currentLevel)
      .field("currentDriftPoint", &B::currentDriftPoint)
      .field("totalDriftPoint", &B::totalDriftPoint)
      .field("levelWDP", &B::levelWDP)
      .field("levelWinBSG", &B::levelWinBSG)
      .field("rewardInt", &B::rewardInt)
      .field("driftNextLevelPanel", &B::driftNextLevelPanel)
      .field("failScreen", &B::failScreen)
      .field("driftPointText", &B::driftPointText)
      .field("currentDriftPointText", &B::currentDriftPointText)
      .field("timeText", &B::timeText)
      .field("BCTimeText", &B::BCTimeText)
      .field("levelWinDriftPointText", &B::levelWinDriftPointText)
      .field("levelWinBSGText", &B::levelWinBSGText)
      .field("rewardText", &B::rewardText)
      .field("levelCompText", &B::levelCompText)
      .field("fstar1", &B::fstar1)
      .field("fstar2", &B::fstar2)
      .field("fstar3", &B::fstar3)
      .field("estar1", &B::estar1)
      .field("estar2", &B::estar2)
      .field("estar3", &B::estar3)
      .field("NL", &B::NL)
      .field("driftRewardButton", &B::driftRewardButton)
      .field("pointToAdd", &B::pointToAdd)
      .field("pointAdded", &B::pointAdded)
      .field("driftingEnded", &B::driftingEnded)
      .field("inRoutine", &B::inRoutine)
      .field("textChangeRoutine", &B::textChangeRoutine)
      .field("startTime", &B::startTime)
      .field("bCTime", &B::bCTime)
      .field("levelFinished", &B::levelFinished)
      .field("gameStarted", &B::gameStarted)
      .field("bCTimeInt", &B::bCTimeInt)
      .field("starNum", &B::starNum)
      .field("levelWinStarted", &B::levelWinStarted)
      .field("levelWinFirst", &B::levelWinFirst)
      .field("levelWinSecond", &B::levelWinSecond)
      .field("levelWinThird", &B::levelWinThird)
      .field("levelWinFourth", &B::levelWinFourth)
      .field("temp", &B::temp)
      .field("tempPosition", &B::tempPosition)
      .field("tempDriftPointLoc", &B::tempDriftPointLoc);
  c.op("FirstStar", &B::FirstStar)
      .op("SecondStar", &B::SecondStar)
      .op("ThirdStar", &B::ThirdStar)
      .op("OneEStar", &B::OneEStar)
      .op("TwoEStar", &B::TwoEStar)
      .op("ThreeEStar", &B::ThreeEStar);
}

}  // namespace sp
