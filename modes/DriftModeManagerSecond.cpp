/*
 * Drives a drift run that only the clock can end. Each level's time, thresholds and spawn point
 * come from one scene record, looked up by the current level. Update first judges a run whose
 * clock has run out, then advances the clock, scores, and counts the tally. levelFinished makes
 * the verdict final, so later frames neither fail nor pass the same run again.
 */
#include "modes/DriftModeManagerSecond.h"

#include "core/Keys.h"
#include "modes/InGameCarSpawnManager.h"
#include "modes/LevelsForDriftTwo.h"

namespace sp {

SP_DESCRIBE(DriftModeManagerSecond, 0) {
  using D = DriftModeManagerSecond;
  c.field("levels", &D::levels).field("inGameManager", &D::inGameManager);
  describeShared(c);
  c.op("GoNextLevelDriftSecond", &D::GoNextLevelDriftSecond)
      .op("GoNextDRA", &D::GoNextDRA)
      .op("BackToMenuDS", &D::BackToMenuDS)
      .op("SaveDS", &D::SaveDS)
      .op("LevelWinDriftSecond", &D::LevelWinDriftSecond);
}

const LevelsForDriftTwo* DriftModeManagerSecond::record(int level) const {
  // Gives null when the level has no record; the callers turn that into no spawn point, thresholds
  // of 0 or a clock of 0.
  return levelEntry(levels, level).get();
}

GameObject* DriftModeManagerSecond::spawnPoint(int level) const {
  const LevelsForDriftTwo* r = record(level);
  return r ? &r->gameObject() : nullptr;
}

int DriftModeManagerSecond::bronze() const {
  const LevelsForDriftTwo* r = record(currentLevel);
  return r ? r->targetBronzeDriftPoint : 0;
}
int DriftModeManagerSecond::silver() const {
  const LevelsForDriftTwo* r = record(currentLevel);
  return r ? r->targetSilverDriftPoint : 0;
}
int DriftModeManagerSecond::gold() const {
  const LevelsForDriftTwo* r = record(currentLevel);
  return r ? r->targetGoldDriftPoint : 0;
}

void DriftModeManagerSecond::setClock() {
  const LevelsForDriftTwo* r = record(currentLevel);
  startTime = r ? static_cast<float>(r->targetTime) : 0;
}

void DriftModeManagerSecond::Start() {
  showCountdown();
  if (Label* live = currentDriftPointText.get()) {
    // The home position is taken while the label is still where the scene put it, before a drift
    // can move it.
    tempDriftPointLoc = live->gameObject().position();
    live->gameObject().SetActive(false);
  }
  if (Label* progress = driftPointText.get()) progress->gameObject().SetActive(true);
  setClock();
}

void DriftModeManagerSecond::Update() {
  // Comes first, so a clock that runs out in this frame is judged at the next Update, after this
  // frame's scoring step.
  endOfRun();
  runClock();
  scoreDrift();
  showProgress();
  countTally();
}

// The clock decides the run when it runs out: below the bronze mark fails
// (the car stays drivable behind the fail screen), at or above it passes.
void DriftModeManagerSecond::endOfRun() {
  if (startTime > 0) return;
  // With a bronze mark of 500, a total of 499 fails and 500 passes. Points banked after a failure
  // change nothing, since both branches need levelFinished to be false.
  if (totalDriftPoint < bronze() && !levelFinished) {
    levelFinished = true;
    if (Label* t = timeText.get()) t->gameObject().SetActive(false);
    if (GameObject* fail = failScreen.get()) fail->SetActive(true);
  } else if (totalDriftPoint >= bronze() && !levelFinished && !levelWinStarted) {
    // Both flags are set before the tally starts, so this branch runs once per run.
    levelWinStarted = levelFinished = true;
    if (GameObject* panel = driftNextLevelPanel.get()) panel->SetActive(true);
    if (Label* t = timeText.get()) t->gameObject().SetActive(false);
    setControl(false);
    if (Button* next = NL.get()) next->interactable = false;
    writeLevelComplete();
    LevelWinDriftSecond();
  }
}

// Always in English, as the map's own texts are.
void DriftModeManagerSecond::writeLevelComplete() {
  Label* line = levelCompText.get();
  if (!line) return;
  int scene = engine().activeScene().index;
  // The closing lines need both the scene and level 30 or above; level 12 on either map reads
  // "Level-12 Completed".
  if (scene == 2 && currentLevel >= kLevels) {
    line->text = "You have finished drift mode - seaport levels";
  } else if (scene == 3 && currentLevel >= kLevels) {
    line->text = "You have finished drift mode - desert town levels";
  } else {
    line->text = "Level-" + std::to_string(currentLevel) + " Completed";
  }
}

void DriftModeManagerSecond::GoNextLevelDriftSecond() {
  if (!startNextLevel()) return;
  resetForNextRun();
  // The previous run ended with the clock at or below 0, so without a new time the next endOfRun
  // would find this run already out of time. It follows startNextLevel because it reads the record
  // of currentLevel.
  setClock();
  if (Label* progress = driftPointText.get()) progress->gameObject().SetActive(true);
}

void DriftModeManagerSecond::BackToMenuDS() { backToMenu(); }

}  // namespace sp
