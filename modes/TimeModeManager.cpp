/*
 * Runs a timed drive through a list of checkpoints, then counts the leftover time into stars and
 * cash. Start sets the clock from the spawn point and AddTime tops it up at each checkpoint;
 * Update fails the level when the clock is used up and wins it when the list is. A win hands the
 * leftover time to LevelWinTime, and countResult then moves it in steps from timeInt to
 * bsgTimeInt, phase by phase, until endOfCount turns the buttons on. GoNextLevel and BackToMenuT
 * both save through SaveT before moving on.
 */
#include "modes/TimeModeManager.h"

#include "core/Achievements.h"
#include "core/Format.h"
#include "core/Keys.h"
#include "core/StaticScript.h"
#include "locale/Texts.h"
#include "modes/CheckpointLocScript.h"
#include "modes/InGameCarSpawnManager.h"
#include "modes/StartCountdown.h"

namespace sp {
namespace {

// A missing object counts as not shown, so endOfCount treats an unset full star as not won.
bool isShown(const ObjectRef& o) {
  GameObject* g = o.get();
  return g && g->activeSelf();
}

std::string seconds(float value) { return format00(value) + "s"; }

}  // namespace

SP_DESCRIBE(TimeModeManager, 0) {
  using T = TimeModeManager;
  c.field("inGameSpawnManager", &T::inGameSpawnManager)
      .field("timeText", &T::timeText)
      .field("BCTimeText", &T::BCTimeText)
      .field("winScreenText", &T::winScreenText)
      .field("levelWinTText", &T::levelWinTText)
      .field("levelWinBSGTText", &T::levelWinBSGTText)
      .field("levelWinRText", &T::levelWinRText);
  // The field names count levels from 1 while the array counts from 0: i = 0 registers
  // level1CheckpointLocations.
  for (size_t i = 0; i < kMaxLevels; ++i)
    c.element("level" + std::to_string(i + 1) + "CheckpointLocations", &T::levelCheckpointLocations,
              i);
  c.field("carSpawnsPerLevel", &T::carSpawnsPerLevel)
      .field("goldTimes", &T::goldTimes)
      .field("silverTimes", &T::silverTimes)
      .field("bronzeTimes", &T::bronzeTimes)
      .field("NL", &T::NL)
      .field("timeRewardButton", &T::timeRewardButton)
      .field("navArrow", &T::navArrow)
      .field("checkpoint", &T::checkpoint)
      .field("winScreen", &T::winScreen)
      .field("failScreen", &T::failScreen)
      .field("fstar1", &T::fstar1)
      .field("fstar2", &T::fstar2)
      .field("fstar3", &T::fstar3)
      .field("estar1", &T::estar1)
      .field("estar2", &T::estar2)
      .field("estar3", &T::estar3)
      .field("currentLevel", &T::currentLevel)
      .field("currentLocations", &T::currentLocations)
      .field("currentCheckpoint", &T::currentCheckpoint)
      .field("startTime", &T::startTime)
      .field("bCTime", &T::bCTime)
      .field("bCTimeInt", &T::bCTimeInt)
      .field("gameStarted", &T::gameStarted)
      .field("levelWin", &T::levelWin)
      .field("levelFinished", &T::levelFinished)
      .field("finishTime", &T::finishTime)
      .field("timeInt", &T::timeInt)
      .field("bsgTimeInt", &T::bsgTimeInt)
      .field("temp", &T::temp)
      .field("rewardInt", &T::rewardInt)
      .field("levelWinFirst", &T::levelWinFirst)
      .field("levelWinSecond", &T::levelWinSecond)
      .field("levelWinThird", &T::levelWinThird)
      .field("levelWinFourth", &T::levelWinFourth)
      .field("tempLW", &T::tempLW)
      .field("under70", &T::under70)
      .field("under50", &T::under50)
      .field("under30", &T::under30);
  c.op("AddTime", &T::AddTime)
      .op("FireCheckpoint", &T::FireCheckpoint)
      .op("FirstStar", &T::FirstStar)
      .op("SecondStar", &T::SecondStar)
      .op("ThirdStar", &T::ThirdStar)
      .op("LevelWinTime", &T::LevelWinTime)
      .op("SaveT", &T::SaveT)
      .op("GoNextLevel", &T::GoNextLevel)
      .op("GoNextAD", &T::GoNextAD)
      .op("BackToMenuT", &T::BackToMenuT);
}

// Asks the spawn manager for the car on every call instead of keeping it, because GoNextLevel
// replaces the car between levels.
void TimeModeManager::setControl(bool on) {
  InGameCarSpawnManager* m = inGameSpawnManager.get();
  if (Vehicle* car = m ? m->spawnedCarRcc.get() : nullptr) car->setControllable(on);
}

// An index past the end hands placeAt a null target rather than reading outside the vector.
void TimeModeManager::moveCheckpointTo(size_t index) {
  placeAt(checkpoint.get(),
          index < currentLocations.size() ? currentLocations[index].get() : nullptr);
}

void TimeModeManager::Start() {
  if (Label* t = timeText.get()) t->gameObject().SetActive(false);
  if (Label* t = BCTimeText.get()) t->gameObject().SetActive(true);
  setControl(false);
  if (currentLevel >= 1 && currentLevel <= kMaxLevels)
    currentLocations = levelCheckpointLocations[static_cast<size_t>(currentLevel - 1)];
  moveCheckpointTo(static_cast<size_t>(currentCheckpoint));
  startTime = giveTime(spawnPoint(currentLevel));
  under70 = under50 = under30 = true;
}

// Adds the passed checkpoint's time before stepping the index, so the last one's time also counts
// towards finishTime. Passing the last one leaves currentCheckpoint equal to the list size, which
// Update takes as the win; the guard ignores calls after that.
void TimeModeManager::AddTime() {
  if (static_cast<size_t>(currentCheckpoint) >= currentLocations.size()) return;
  startTime += giveTime(currentLocations[static_cast<size_t>(currentCheckpoint)].get());
  ++currentCheckpoint;
  if (static_cast<size_t>(currentCheckpoint) < currentLocations.size())
    moveCheckpointTo(static_cast<size_t>(currentCheckpoint));
}

void TimeModeManager::FireCheckpoint() {
  if (GameObject* cp = checkpoint.get()) cp->setPosition(cp->position() + Vec3{0, -100, 0});
}

// --- Every frame ---------------------------------------------------------------

void TimeModeManager::Update() {
  float dt = engine().time().deltaTime;
  // The clock is tested first, so a clock at zero fails the level even with the last checkpoint
  // reached. After a win the clock keeps falling in tickStartClock, and levelWin stops that from
  // turning into a failure.
  if (startTime <= 0 && !levelWin) {
    levelWin = false;
    levelFinished = true;
    if (Label* t = timeText.get()) t->gameObject().SetActive(false);
    setActive(navArrow, false);
    setActive(failScreen, true);
    setControl(false);
    FireCheckpoint();
  } else if (static_cast<size_t>(currentCheckpoint) == currentLocations.size() && !levelFinished) {
    // win sets levelFinished, so this runs once per level.
    win();
  }

  if (tickStartClock(dt, gameStarted, startTime, bCTime)) {
    if (Label* t = timeText.get()) t->gameObject().SetActive(true);
    if (Label* t = BCTimeText.get()) t->gameObject().SetActive(false);
    setControl(true);
  }
  showCountdownDigit(BCTimeText.get(), bCTime, bCTimeInt);
  if (Label* t = timeText.get()) t->text = format00(startTime) + " s";
  // Paces the result count: each step sets temp to 0.3 and the next one waits until it has run
  // down.
  temp -= dt;

  InGameCarSpawnManager* m = inGameSpawnManager.get();
  Vehicle* car = m ? m->spawnedCarRcc.get() : nullptr;
  float speed = car ? car->speedKmh() : 0;
  // One frame above a limit clears its flag, even if the car slows down again.
  if (speed > 70) under70 = false;
  if (speed > 50) under50 = false;
  if (speed > 30) under30 = false;

  // Counting first lets endOfCount see timeInt reach zero in the same frame.
  countResult();
  endOfCount();
}

void TimeModeManager::win() {
  levelWin = true;
  levelFinished = true;
  // Kept apart because startTime goes on falling during the count; SaveT compares this value with
  // the star thresholds.
  finishTime = startTime;
  if (Label* t = timeText.get()) t->gameObject().SetActive(false);
  setControl(false);

  const std::string language = engine().store().getString(keys::PreferredLanguage);
  int scene = engine().activeScene().index;
  const TextRow* finished = nullptr;
  // These limits mirror isLastLevel (30 in scene 1, 10 in scenes 2 and 3). Change both together,
  // or the title and the next button disagree.
  if (scene == 1 && currentLevel >= 30) finished = &texts::TimeCityDone;
  if (scene == 2 && currentLevel >= 10) finished = &texts::TimeSeaportDone;
  if (scene == 3 && currentLevel >= 10) finished = &texts::TimeDesertDone;
  if (Label* title = winScreenText.get()) {
    if (finished) {
      if (auto* text = inLanguage(*finished, language)) title->text = *text;
    } else if (auto* prefix = inLanguage(texts::LevelPrefix, language)) {
      title->text = std::string(*prefix) + std::to_string(currentLevel) +
                    std::string(*inLanguage(texts::Completed, language));
    }
  }

  // After a next-level step timeInt is still 0 from the previous count, so endOfCount has been
  // turning the buttons on during the drive. They go off here until this count is over.
  if (Button* next = NL.get()) next->interactable = false;
  if (Button* reward = timeRewardButton.get()) {
    reward->gameObject().SetActive(true);
    reward->interactable = false;
  }
  setActive(navArrow, false);
  setActive(winScreen, true);
  LevelWinTime();
  FireCheckpoint();
}

// --- The result count --------------------------------------------------------

void TimeModeManager::showResultTimes() {
  if (Label* t = levelWinTText.get()) t->text = seconds(timeInt);
  if (Label* t = levelWinBSGTText.get()) t->text = seconds(bsgTimeInt);
}

void TimeModeManager::LevelWinTime() {
  timeInt = finishTime;
  bsgTimeInt = 0;
  showResultTimes();
  rewardInt = 0;
  if (Label* r = levelWinRText.get()) r->text = "0";
  // Full stars may remain from the previous result and endOfCount may have shown empty ones, so
  // all six are hidden.
  for (const ObjectRef* star : {&fstar1, &fstar2, &fstar3, &estar1, &estar2, &estar3})
    setActive(*star, false);
  tempLW = false;
  // A count that ended without the next star (a one- or two-star result)
  // leaves its phase set; each result starts its count from the first phase.
  levelWinSecond = levelWinThird = levelWinFourth = false;
  levelWinFirst = true;
}

float TimeModeManager::threshold(const std::vector<float>& list) const {
  return levelEntry(list, currentLevel);
}

// Moves time from one total to the other, so during the star phases the two still add up to
// finishTime.
void TimeModeManager::countStep(float moved) {
  timeInt -= moved;
  bsgTimeInt += moved;
  showResultTimes();
  temp = 0.3f;
}

// Runs one frame of a star phase. With 9 seconds left and a bronze time of 5, the totals go 7/2,
// 5/4, 3/6 and then the star is awarded. A silver time of 8 takes one more step, to 1/8. The
// second branch moves a rest of 2 seconds or less in one go, so timeInt ends at 0 and not below.
bool TimeModeManager::starPhase(float t, void (TimeModeManager::*award)()) {
  if (bsgTimeInt < t && timeInt > 2) {
    if (temp <= 0) countStep(2);
  } else if (bsgTimeInt < t && timeInt > 0) {
    if (temp <= 0) countStep(timeInt);
  } else if (bsgTimeInt >= t && timeInt > 0) {
    (this->*award)();
    return true;
  }
  return false;
}

void TimeModeManager::countResult() {
  if (levelWinFirst) {
    float t = threshold(bronzeTimes);
    // Tested once per result, against the full time. Later steps lower timeInt, so without tempLW
    // the 3 seconds still to count out of 9 would look like a miss of a bronze time of 5. A real
    // miss skips the star phases and goes straight to the cash phase.
    if (!tempLW && timeInt < t) {
      levelWinFirst = false;
      levelWinFourth = true;
      tempLW = true;
      return;
    }
    tempLW = true;
    starPhase(t, &TimeModeManager::FirstStar);
  } else if (levelWinSecond) {
    starPhase(threshold(silverTimes), &TimeModeManager::SecondStar);
  } else if (levelWinThird) {
    starPhase(threshold(goldTimes), &TimeModeManager::ThirdStar);
  } else if (levelWinFourth) {
    // From 5 seconds, two steps pay 400 each and leave 1 second, which the next branch pays by
    // kCashPerSecond.
    if (timeInt > 1) {
      if (temp > 0) return;
      rewardInt += 400;
      timeInt = timeInt > 2 ? timeInt - 2 : 0;
      bsgTimeInt += 2;
      showResultTimes();
      temp = 0.3f;
      if (Label* r = levelWinRText.get()) r->text = std::to_string(rewardInt);
    } else if (timeInt > 0) {
      if (temp > 0) return;
      rewardInt += 2 * roundHalfEven(timeInt * kCashPerSecond);
      bsgTimeInt += timeInt;
      timeInt = 0;
      showResultTimes();
      temp = 0.3f;
      if (Label* r = levelWinRText.get()) r->text = std::to_string(rewardInt);
    } else {
      levelWinFourth = false;
    }
  }
}

// Leaves bsgTimeInt as it is, so silver counts on from where bronze stopped. The pay follows the
// threshold, not the time counted: a bronze time of 5 pays 2,000 and a silver time of 8 adds 3,200
// to it.
void TimeModeManager::FirstStar() {
  setActive(fstar1, true);
  levelWinFirst = false;
  levelWinSecond = true;
  rewardInt += roundHalfEven(threshold(bronzeTimes) * 400.0);
  if (Label* r = levelWinRText.get()) r->text = std::to_string(rewardInt);
}

void TimeModeManager::SecondStar() {
  setActive(fstar2, true);
  levelWinSecond = false;
  levelWinThird = true;
  rewardInt += roundHalfEven(threshold(silverTimes) * 400.0);
  if (Label* r = levelWinRText.get()) r->text = std::to_string(rewardInt);
}

// Hands over to the cash phase, so time left beyond gold still pays.
void TimeModeManager::ThirdStar() {
  setActive(fstar3, true);
  levelWinThird = false;
  levelWinFourth = true;
  rewardInt += roundHalfEven(threshold(goldTimes) * 400.0);
  if (Label* r = levelWinRText.get()) r->text = std::to_string(rewardInt);
}

// Other scene indexes have no last level here; GoNextLevel then stops when there is no further
// spawn point.
bool TimeModeManager::isLastLevel() const {
  int scene = engine().activeScene().index;
  if (scene == 1) return currentLevel > 29;
  if (scene == 2 || scene == 3) return currentLevel > 9;
  return false;
}

void TimeModeManager::endOfCount() {
  // gameStarted keeps the buttons and empty stars untouched while a countdown runs.
  if (timeInt > 0 || !gameStarted) return;
  if (!isShown(fstar1)) setActive(estar1, true);
  if (!isShown(fstar2)) setActive(estar2, true);
  if (!isShown(fstar3)) setActive(estar3, true);
  // Relies on estar1 having been updated above: with the first star empty the next level stays
  // shut, while the reward button opens either way.
  if (!isShown(estar1) && !isLastLevel())
    if (Button* next = NL.get()) next->interactable = true;
  if (Button* reward = timeRewardButton.get()) reward->interactable = true;
}

// --- Saving and leaving --------------------------------------------------------

void TimeModeManager::SaveT() {
  Engine& e = engine();
  Store& store = e.store();
  InGameCarSpawnManager* m = inGameSpawnManager.get();
  StaticScript* statics = m ? m->staticGO.get() : nullptr;

  payLevelCash(e, statics, rewardInt);

  std::string state = store.getString(keys::CurrentState);
  std::string result = keys::levelResult(state, currentLevel);
  int stored = store.getInt(result, 0);
  // Tested from gold down, and each branch writes only if the stored stars are not higher: a
  // silver finish leaves a stored 3 alone but turns a stored 1 into 2.
  if (finishTime >= threshold(goldTimes)) {
    if (stored <= 3) {
      countFullMarks(e, statics, state, currentLevel, keys::TimeLevels3Star,
                     {{{15, 5}, {16, 20}, {17, 50}}});
      recordLevelStars(store, result, 3);
    }
  } else if (finishTime >= threshold(silverTimes)) {
    if (stored <= 2) recordLevelStars(store, result, 2);
  } else if (finishTime >= threshold(bronzeTimes)) {
    if (stored <= 1) recordLevelStars(store, result, 1);
  } else if (stored <= 0) {
    store.setInt(result, 0);
  }

  if (statics) reachEach(*statics, store, {{31, under30}, {32, under50}, {33, under70}});
}

void TimeModeManager::GoNextLevel() {
  // Must come before currentLevel is raised, because SaveT files the result and looks up the
  // thresholds under the level just driven.
  SaveT();
  Engine& e = engine();
  InGameCarSpawnManager* m = inGameSpawnManager.get();
  GameObject* next = spawnPoint(currentLevel + 1);
  if (!m || !next) return;  // the button is not offered after a map's last level
  ++currentLevel;
  e.store().setInt(keys::CurrentLevel, currentLevel);
  if (currentLevel <= kMaxLevels)
    currentLocations = levelCheckpointLocations[static_cast<size_t>(currentLevel - 1)];

  if (GameObject* old = m->car()) e.Destroy(*old);
  m->SpawnCar();
  placeAt(m->car(), next);
  // The clock and the checkpoint index must be fresh by the time levelWin and levelFinished are
  // off, or the next Update would fail or win the new level at once.
  startTime = giveTime(next);
  currentCheckpoint = 0;
  moveCheckpointTo(0);

  setActive(winScreen, false);
  levelWin = levelFinished = false;
  if (Label* t = timeText.get()) t->gameObject().SetActive(false);
  if (Label* t = BCTimeText.get()) {
    t->gameObject().SetActive(true);
    // showCountdownDigit resets the size only when the digit drops by one, and no digit drops to
    // 3, so the opening digit gets its size here.
    t->fontSize = kCountdownSize;
  }
  setControl(false);
  bCTimeInt = 3;
  bCTime = 3;
  gameStarted = false;
  setActive(navArrow, true);
}

void TimeModeManager::BackToMenuT() {
  SaveT();
  leaveForMenu(engine());
}

}  // namespace sp
