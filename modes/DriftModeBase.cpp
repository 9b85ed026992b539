/*
 * Carries a drift level through countdown, scoring, win tally and saving. scoreDrift takes points
 * from the in-game manager, lets the live label shrink and fly away, and only then adds them to
 * the total. startTally copies that total, and repeated countTally calls move it step by step
 * through up to three star phases and a leftover phase that pays cash. save stores the result
 * before the level number changes or the menu opens. Flags carry the state between calls, so
 * resetForNextRun has to clear them.
 */
#include "modes/DriftModeBase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Achievements.h"
#include "core/Format.h"
#include "core/Keys.h"
#include "core/StaticScript.h"
#include "modes/InGameCarSpawnManager.h"
#include "modes/StartCountdown.h"

namespace sp {
namespace {

void show(const Ref<Label>& label, bool shown) {
  if (Label* l = label.get()) l->gameObject().SetActive(shown);
}

void write(const Ref<Label>& label, int value) {
  if (Label* l = label.get()) l->text = std::to_string(value);
}

// Points and cash only ever grow here; a sum past the int's end stops there
// instead of wrapping to a negative total.
int plus(int a, int b) {
  int64_t sum = int64_t{a} + b;
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int kLiveLabelSize = 60;

}  // namespace

// Does nothing while there is no manager or no spawned car.
void DriftModeBase::setControl(bool on) {
  InGameCarSpawnManager* m = manager();
  if (Vehicle* car = m ? m->spawnedCarRcc.get() : nullptr) car->setControllable(on);
}

void DriftModeBase::showCountdown() {
  show(timeText, false);
  show(BCTimeText, true);
  setControl(false);
}

// --- Countdown and clock ---------------------------------------------------

void DriftModeBase::runClock() {
  if (tickStartClock(engine().time().deltaTime, gameStarted, startTime, bCTime)) {
    show(timeText, true);
    show(BCTimeText, false);
    setControl(true);
  }
  showCountdownDigit(BCTimeText.get(), bCTime, bCTimeInt);
  if (Label* t = timeText.get()) t->text = format00(startTime);
}

// --- Drift scoring -----------------------------------------------------------

void DriftModeBase::scoreDrift() {
  InGameCarSpawnManager* m = manager();
  Label* live = currentDriftPointText.get();
  if (levelFinished) {
    show(driftPointText, false);
    show(currentDriftPointText, false);
  } else {
    Vehicle* car = m ? m->spawnedCarRcc.get() : nullptr;
    if (car && car->isDrifting() && car->direction() > 0) {
      // A new drift clears both flags, which lets its points be added to the total once when its
      // label has flown away.
      pointToAdd = pointAdded = false;
      // Neither the label nor currentDriftPoint changes while an earlier drift is being shown off,
      // nor until the manager has counted more than 10 points.
      if (!inRoutine && !textChangeRoutine && m->driftPoint > 10) {
        currentDriftPoint = m->driftPoint;
        show(currentDriftPointText, true);
        if (live) live->text = "+" + std::to_string(currentDriftPoint);
      }
      driftingEnded = false;
    } else if (!driftingEnded && !inRoutine) {
      // driftingEnded is set together with the start, so one ended drift starts one routine,
      // however many calls follow before the next drift.
      startCoroutine(DriftRoutine());
      driftingEnded = true;
    }
  }

  // Begins once DriftRoutine has waited its second. Each call takes 5 off the font size and moves
  // the label one step.
  if (textChangeRoutine && live) {
    live->fontSize -= 5;
    GameObject& o = live->gameObject();
    Vec3 at = o.position() + flyAwayStep();
    tempPosition = {at.x, at.y, 0};
    o.setPosition(tempPosition);
  }
  // From the usual 60 plus the routine's 30, the size goes from 90 to 5 in 17 calls. Size and
  // position are then put back so the next drift starts from the same place.
  if (live && live->fontSize < 6) {
    pointToAdd = true;
    textChangeRoutine = inRoutine = false;
    live->gameObject().SetActive(false);
    live->fontSize = kLiveLabelSize;
    live->gameObject().setPosition(tempDriftPointLoc);
  }
  // pointAdded shuts this block after one pass; without it the following calls would run it again
  // until the next drift.
  if (pointToAdd && !pointAdded) {
    totalDriftPoint = plus(totalDriftPoint, currentDriftPoint);
    currentDriftPoint = 0;
    if (m) m->driftPoint = 0;
    pointAdded = true;
  }
}

// Only enlarges the label and waits; the shrinking and moving happen in scoreDrift once
// textChangeRoutine is set.
Task DriftModeBase::DriftRoutine() {
  inRoutine = true;
  if (Label* live = currentDriftPointText.get()) live->fontSize += 30;
  co_await wait(1);
  textChangeRoutine = true;
}

void DriftModeBase::showProgress() {
  Label* label = driftPointText.get();
  if (!label) return;
  int t = totalDriftPoint;
  // Shows the next mark to reach. With bronze 100 and silver 250, a total of 100 reads "100/100"
  // and 101 reads "101/250"; past gold the mark stays at gold.
  int mark = t <= bronze() ? bronze() : t <= silver() ? silver() : gold();
  label->text = std::to_string(t) + "/" + std::to_string(mark);
}

// --- The win tally -------------------------------------------------------------

int DriftModeBase::threshold(int k) const { return k == 1 ? bronze() : k == 2 ? silver() : gold(); }

void DriftModeBase::showTally(bool withReward) {
  write(levelWinBSGText, levelWinBSG);
  write(levelWinDriftPointText, levelWDP);
  if (withReward) write(rewardText, rewardInt);
}

void DriftModeBase::startTally() {
  // The new number retires any emptyStars routine still waiting from an earlier tally.
  ++tallyNumber_;
  startCoroutine(tallyStart());
}

Task DriftModeBase::tallyStart() {
  write(levelWinDriftPointText, totalDriftPoint);
  // levelWDP is what is left to count and levelWinBSG what has been counted. Each step moves
  // points from one to the other, so their sum stays equal to the total.
  levelWDP = totalDriftPoint;
  levelWinBSG = rewardInt = starNum = 0;
  if (Label* l = levelWinBSGText.get()) l->text = "0";
  if (Label* l = rewardText.get()) l->text = "0";
  // A tally starts from its first phase only; whatever phase the last level's
  // tally was in when the player left it is over.
  levelWinFirst = levelWinSecond = levelWinThird = levelWinFourth = false;
  if (bronze() < totalDriftPoint) {
    levelWinFirst = true;
  } else {
    beginLeftover();
  }
  temp = true;
  for (const ObjectRef* star : {&fstar1, &fstar2, &fstar3, &estar1, &estar2, &estar3})
    setActive(*star, false);
  co_await wait(1);
}

// Takes one step per call, in the one phase whose flag is set, and does nothing once all four are
// clear.
void DriftModeBase::countTally() {
  if (levelWinFirst) {
    starPhase(1);
  } else if (levelWinSecond) {
    starPhase(2);
  } else if (levelWinThird) {
    starPhase(3);
  } else if (levelWinFourth) {
    leftoverPhase();
  }
}

void DriftModeBase::beginLeftover() {
  levelWinFirst = levelWinSecond = levelWinThird = false;
  levelWinFourth = true;
  leftoverFirstStep_ = true;
}

void DriftModeBase::starPhase(int k) {
  int target = threshold(k);
  // The margin is the distance from the previous mark. With bronze 100 and silver 250, phase 2
  // needs 150; if only 120 points are left, it goes straight to the leftovers. temp limits this
  // test to the first step of a phase, since levelWDP shrinks afterwards.
  int margin = target - (k == 1 ? 0 : threshold(k - 1));
  if (temp && levelWDP < margin) {
    temp = false;
    beginLeftover();
    return;
  }
  temp = false;
  // Steps get smaller as the points run out and never exceed what is left: 120 drops by 50 to 70,
  // by 20 to 50, then by 1 at a time.
  int move = 0;
  if (levelWinBSG < target && levelWDP >= 101) {
    move = 50;
  } else if (levelWinBSG < target && levelWDP >= 51) {
    move = 20;
  } else if (levelWinBSG < target && levelWDP >= 1) {
    move = 1;
  } else if (levelWinBSG >= target && levelWDP >= 1) {
    starStep(k);
    return;
  } else {
    beginLeftover();
    return;
  }
  levelWDP -= move;
  levelWinBSG += move;
  showTally(false);
}

void DriftModeBase::starStep(int k) {
  if (k < 3) {
    // Arms the margin test for the phase that follows.
    temp = true;
    (k == 1 ? levelWinFirst : levelWinSecond) = false;
    (k == 1 ? levelWinSecond : levelWinThird) = true;
  } else {
    beginLeftover();
  }
  const ObjectRef* stars[] = {&fstar1, &fstar2, &fstar3};
  setActive(*stars[k - 1], true);
  ++starNum;
  // Each star pays twice its mark: with bronze 100 and silver 250, the reward is 200 after the
  // first star and 700 after the second.
  rewardInt = plus(rewardInt, plus(threshold(k), threshold(k)));
  write(rewardText, rewardInt);
}

void DriftModeBase::leftoverPhase() {
  // Runs once per tally, when the number of stars is final, so the missing stars and the buttons
  // can be settled here.
  if (leftoverFirstStep_) {
    leftoverFirstStep_ = false;
    if (starNum == 2) OneEStar();
    if (starNum == 1) TwoEStar();
    if (starNum == 0) ThreeEStar();
    if (starNum >= 1 && currentLevel <= lastLevelWithNext())
      if (Button* next = NL.get()) next->interactable = true;
    if (Button* reward = driftRewardButton.get()) reward->interactable = true;
  }
  // Leftover points pay by the step, not by the point: 120 left gives 20, then 10, then 50 single
  // steps of 2, which makes 130.
  int move = 0, cash = 0;
  if (levelWDP >= 101) {
    move = 50, cash = 20;
  } else if (levelWDP >= 51) {
    move = 20, cash = 10;
  } else if (levelWDP >= 1) {
    move = 1, cash = 2;
  } else {
    levelWDP = 0;
    levelWinFourth = false;
    return;
  }
  levelWDP -= move;
  levelWinBSG += move;
  rewardInt = plus(rewardInt, cash);
  showTally(true);
}

Task DriftModeBase::emptyStars(int count) {
  int tally = tallyNumber_;
  const ObjectRef* stars[] = {&estar1, &estar2, &estar3};
  // Fills from the right, one star a second: a count of 2 starts at index 1 and shows estar2, then
  // estar3.
  for (int k = 3 - count; k < 3; ++k) {
    co_await wait(1);
    // The level may have been left during the wait; a changed number ends the routine before it
    // touches the new panel.
    if (tally != tallyNumber_) co_return;
    setActive(*stars[k], true);
  }
}

// --- Saving ----------------------------------------------------------------------

void DriftModeBase::save() {
  Engine& e = engine();
  Store& store = e.store();
  InGameCarSpawnManager* m = manager();
  StaticScript* statics = m ? m->staticGO.get() : nullptr;

  payLevelCash(e, statics, rewardInt);

  int t = totalDriftPoint;
  int stars = t >= gold() ? 3 : t >= silver() ? 2 : t >= bronze() ? 1 : 0;
  std::string state = store.getString(keys::CurrentState);
  std::string result = keys::levelResult(state, currentLevel);
  int stored = store.getInt(result, 0);
  if (stars == 0) {
    // A run without a star writes 0 only where no star is stored, so an earlier result is kept.
    if (stored <= 0) store.setInt(result, 0);
  } else if (stored <= stars) {
    recordLevelStars(store, result, stars);
    if (store.addInt(keys::DriftLevelsStarCount, stars) >= 20)
      store.setString(keys::FreeModeDriftIsUnlocked, "");
  }
  if (stars == 3)
    countFullMarks(e, statics, state, currentLevel, keys::DriftLevels3Star,
                   {{{21, 10}, {22, 30}, {23, 70}}});
}

// --- Next level and the menu ----------------------------------------------------

void DriftModeBase::backToMenu() {
  save();
  leaveForMenu(engine());
}

bool DriftModeBase::startNextLevel() {
  InGameCarSpawnManager* m = manager();
  // Looks for the next level's spawn point before anything changes. Without one, backToMenu does
  // the saving, so each path saves once.
  if (!m || !spawnPoint(currentLevel + 1)) {
    backToMenu();
    return false;
  }
  // Must come before the level number goes up, because the result key is built from currentLevel.
  save();
  ++currentLevel;
  engine().store().setInt(keys::CurrentLevel, currentLevel);
  if (GameObject* old = m->car()) engine().Destroy(*old);
  m->SpawnCar();
  return true;
}

void DriftModeBase::resetForNextRun() {
  currentDriftPoint = totalDriftPoint = 0;
  // The last tally is over even if the player left it counting: its phase
  // must not run on into the new level's panel.
  levelWinFirst = levelWinSecond = levelWinThird = levelWinFourth = false;
  leftoverFirstStep_ = false;
  // Also stops emptyStars routines that are still waiting, which the phase flags above do not
  // reach.
  ++tallyNumber_;
  setActive(driftNextLevelPanel, false);
  show(currentDriftPointText, false);
  levelWinStarted = levelFinished = false;
  showCountdown();
  if (Label* digit = BCTimeText.get()) digit->fontSize = kCountdownSize;
  bCTime = 3;
  bCTimeInt = 3;
  gameStarted = false;
}

}  // namespace sp
