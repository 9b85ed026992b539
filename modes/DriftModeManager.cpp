/*
 * Drives one city drift run frame by frame. Start shows the countdown and lays out the level;
 * Update then tests for a lost run, advances the clock, scores the drift, starts the win and
 * counts the tally. The win comes from outside: FinishCheckpointScript sets levelFinished and
 * levelWin and shows the next-level panel, and startWin picks that up in a later step. The
 * next-level step reuses the same scene, so it must undo what the finished run left behind.
 */
#include "modes/DriftModeManager.h"

#include "core/Keys.h"
#include "locale/Texts.h"
#include "modes/InGameCarSpawnManager.h"

namespace sp {
SP_DESCRIBE(DriftModeManager, 0) {
  using D = DriftModeManager;
  c.field("inGameSpawnManager", &D::inGameSpawnManager)
      .field("carSpawnsPerLevel", &D::carSpawnsPerLevel)
      .field("finishLocationsPerLevel", &D::finishLocationsPerLevel);
  // Scene names count from 1 while the array counts from 0: index 0 is level1ArrowLocations and
  // index 9 is level10ArrowLocations.
  for (size_t i = 0; i < kLevels; ++i)
    c.element("level" + std::to_string(i + 1) + "ArrowLocations", &D::levelArrowLocations, i);
  c.field("levelTimes", &D::levelTimes)
      .field("bronzeDriftPoint", &D::bronzeDriftPoint)
      .field("silverDriftPoint", &D::silverDriftPoint)
      .field("goldDriftPoint", &D::goldDriftPoint)
      .field("arrowPool", &D::arrowPool)
      .field("finishCheckpoint", &D::finishCheckpoint)
      .field("navArrow", &D::navArrow)
      .field("currentArrowLocations", &D::currentArrowLocations)
      .field("levelWin", &D::levelWin);
  describeShared(c);
  c.op("GoNextLevelDriftCity", &D::GoNextLevelDriftCity)
      .op("GoNextDRA", &D::GoNextDRA)
      .op("BackToMenuD", &D::BackToMenuD)
      .op("SaveD", &D::SaveD)
      .op("LevelWinDrift", &D::LevelWinDrift);
}

int DriftModeManager::bronze() const { return levelEntry(bronzeDriftPoint, currentLevel); }
int DriftModeManager::silver() const { return levelEntry(silverDriftPoint, currentLevel); }
int DriftModeManager::gold() const { return levelEntry(goldDriftPoint, currentLevel); }

// The level's route arrows and finish. Pool arrows past the route stay as
// they are; the next-level step hides them.
void DriftModeManager::placeLevel() {
  // Emptied first, so a level outside 1 to 10 ends up with no route instead of the previous one.
  currentArrowLocations.clear();
  if (currentLevel >= 1 && currentLevel <= kLevels)
    currentArrowLocations = levelArrowLocations[static_cast<size_t>(currentLevel - 1)];
  // Stops at the shorter list: 4 locations and 10 pool arrows place 4 arrows, and locations beyond
  // the pool get none.
  for (size_t i = 0; i < currentArrowLocations.size() && i < arrowPool.size(); ++i) {
    setActive(arrowPool[i], true);
    placeAt(arrowPool[i].get(), currentArrowLocations[i].get());
  }
  placeAt(finishCheckpoint.get(), levelEntry(finishLocationsPerLevel, currentLevel));
  startTime = levelEntry(levelTimes, currentLevel);
}

void DriftModeManager::Start() {
  showCountdown();
  placeLevel();
  // Read before any drift can move the label, because this is the home position of its flight.
  if (Label* live = currentDriftPointText.get()) tempDriftPointLoc = live->gameObject().position();
  if (Label* progress = driftPointText.get()) progress->gameObject().SetActive(true);
  if (Label* live = currentDriftPointText.get()) live->gameObject().SetActive(false);
}

void DriftModeManager::Update() {
  // Runs before runClock, so a clock that reaches 0 in this frame fails the run only at the next
  // Update; a finish reached in between still wins.
  timeOut();
  runClock();
  scoreDrift();
  showProgress();
  startWin();
  countTally();
}

void DriftModeManager::timeOut() {
  // Nothing latches a failed run, so the steps below repeat every frame; each only sets a fixed
  // state, which makes the repetition harmless.
  if (startTime > 0 || levelWin) return;
  levelFinished = true;
  setActive(navArrow, false);
  setActive(failScreen, true);
  if (Label* t = timeText.get()) t->gameObject().SetActive(false);
  setControl(false);
}

void DriftModeManager::startWin() {
  GameObject* panel = driftNextLevelPanel.get();
  // levelFinished is also true after a failure, so the open panel is what tells a win apart;
  // levelWinStarted keeps the tally from starting twice.
  if (!levelFinished || !panel || !panel->activeSelf() || levelWinStarted) return;
  if (Label* t = timeText.get()) t->gameObject().SetActive(false);
  setControl(false);
  if (Button* next = NL.get()) next->interactable = false;
  writeLevelComplete();
  LevelWinDrift();
  levelWinStarted = true;
}

void DriftModeManager::writeLevelComplete() {
  Label* line = levelCompText.get();
  if (!line) return;
  const std::string language = engine().store().getString(keys::PreferredLanguage);
  // Level 10 gets the closing text and lower levels get prefix, number and suffix. A language
  // without a text leaves the label alone. The suffix is used without a null test, so Completed
  // must cover every language that LevelPrefix covers.
  if (currentLevel >= kLevels) {
    if (auto* text = inLanguage(texts::DriftCityDone, language)) line->text = *text;
  } else if (auto* prefix = inLanguage(texts::LevelPrefix, language)) {
    line->text = std::string(*prefix) + std::to_string(currentLevel) +
                 std::string(*inLanguage(texts::Completed, language));
  }
}

void DriftModeManager::GoNextLevelDriftCity() {
  if (!startNextLevel()) return;
  placeLevel();
  // Hides what a longer route left behind: after 6 arrows, a route of 4 switches off indexes 4 and
  // 5.
  for (size_t i = currentArrowLocations.size(); i < arrowPool.size(); ++i)
    setActive(arrowPool[i], false);
  // Left true, this would make timeOut return early and the new run could never fail.
  levelWin = false;
  resetForNextRun();
  setActive(navArrow, true);
  if (Label* progress = driftPointText.get()) progress->gameObject().SetActive(true);
}

void DriftModeManager::BackToMenuD() { backToMenu(); }

}  // namespace sp
