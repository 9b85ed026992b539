/*
 * Runs park mode from laying out a level to paying for it. Each frame Update turns the park points
 * into a grade, until SetParked freezes it and the next Update opens the win panel. A coroutine
 * then lights the stars and adds up the cash, and SaveP stores the result before the next level or
 * the menu. The next level reuses the same scene, so pools, tallies and panel must be reset by
 * hand, and levelRun tells a running tally that its level is over.
 */
#include "modes/ParkModeManager.h"

#include <algorithm>
#include <iostream>

#include "core/Achievements.h"
#include "core/Format.h"
#include "core/Keys.h"
#include "core/StaticScript.h"
#include "locale/Texts.h"
#include "modes/InGameCarSpawnManager.h"
#include "modes/NavArrowScript.h"

namespace sp {
namespace {

// The bay's marking: white while the car is not in it, green once it may park.
constexpr Color kBayWhite{255, 255, 255, 1};
constexpr Color kBayGreen{0, 255, 0, 1};
constexpr float kBigArrowHidesWithin = 20;  // world units from the bay

void write(const Ref<Label>& label, const std::string& text) {
  if (Label* l = label.get()) l->text = text;
}

}  // namespace

SP_DESCRIBE(ParkModeManager, 0) {
  using P = ParkModeManager;
  c.field("carSpawnsPerLevel", &P::carSpawnsPerLevel)
      .field("parkPlacesPerLevel", &P::parkPlacesPerLevel);
  // The registered names count from 1 while the array counts from 0, so index 0 becomes
  // "level1ArrowLocations".
  for (size_t i = 0; i < kLevels; ++i)
    c.element("level" + std::to_string(i + 1) + "ArrowLocations", &P::levelArrowLocations, i);
  for (size_t i = 0; i < kLevels; ++i)
    c.element("level" + std::to_string(i + 1) + "StaticCarLocations", &P::levelStaticCarLocations,
              i);
  c.field("hardLevelTimes", &P::hardLevelTimes)
      .field("parkPlaceMaterial", &P::parkPlaceMaterial)
      .field("parkPlaceMarking", &P::parkPlaceMarking)
      .field("nextLevelPanel", &P::nextLevelPanel)
      .field("parkButton", &P::parkButton)
      .field("failScreen", &P::failScreen)
      .field("levelGrade", &P::levelGrade)
      .field("hardLevelTimeText", &P::hardLevelTimeText)
      .field("levelWinParkGradeText", &P::levelWinParkGradeText)
      .field("levelWinCarHealthText", &P::levelWinCarHealthText)
      .field("rewardText", &P::rewardText)
      .field("inGameSpawnManager", &P::inGameSpawnManager)
      .field("arrowPool", &P::arrowPool)
      .field("staticCarPool", &P::staticCarPool)
      .field("fstars", &P::fstars)
      .field("estars", &P::estars)
      .field("parkPlace", &P::parkPlace)
      .field("navArrow", &P::navArrow)
      .field("bigArrow", &P::bigArrow)
      .field("NL", &P::NL)
      .field("parkRewardButton", &P::parkRewardButton)
      .field("currentLevel", &P::currentLevel)
      .field("currentArrowLocations", &P::currentArrowLocations)
      .field("currentStaticCarLocations", &P::currentStaticCarLocations)
      .field("hardLevelCurrentTime", &P::hardLevelCurrentTime)
      .field("parked", &P::parked)
      .field("levelWinStarted", &P::levelWinStarted)
      .field("currentparkPointForCurrentLevel", &P::currentparkPointForCurrentLevel)
      .field("finishHealth", &P::finishHealth)
      .field("parkGrade", &P::parkGrade)
      .field("starPoint", &P::starPoint)
      .field("parkGradeInt", &P::parkGradeInt)
      .field("carHealthInt", &P::carHealthInt)
      .field("rewardInt", &P::rewardInt)
      .field("under50", &P::under50)
      .field("under30", &P::under30)
      .field("under15", &P::under15)
      .field("resultPaid", &P::resultPaid)
      .field("levelRun", &P::levelRun);
  c.op("SetParked", &P::SetParked)
      .op("IncrementParkPoint", &P::IncrementParkPoint)
      .op("SaveP", &P::SaveP)
      .op("GoNextLevelParkCity", &P::GoNextLevelParkCity)
      .op("GoNextpAD", &P::GoNextpAD)
      .op("BackToMenuP", &P::BackToMenuP);
}

// Looks the car up through the in-game manager at each call, because the next level replaces it.
// Without a manager or a car nothing happens.
void ParkModeManager::setControl(bool on) {
  InGameCarSpawnManager* m = inGameSpawnManager.get();
  if (Vehicle* car = m ? m->spawnedCarRcc.get() : nullptr) car->setControllable(on);
}

// --- Level setup ---------------------------------------------------------------

void ParkModeManager::Start() {
  setUpLevel();
  // The speed records begin here and not in setUpLevel or clearTally, so they run on across the
  // levels played in one scene.
  under50 = under30 = under15 = true;
}

// Moves shared pool objects onto a level's entries, pairing them by index. It only switches
// objects on: going from eight entries to five would leave three in their old places, so the pools
// must be switched off before another level is laid out.
void ParkModeManager::placePool(const std::vector<ObjectRef>& pool,
                                const std::vector<ObjectRef>& entries, const char* what) {
  if (entries.size() > pool.size())
    std::cerr << "skidpad: park level " << currentLevel << " lists " << entries.size() << " "
              << what << ", the scene has " << pool.size() << "; the rest stay out\n";
  for (size_t i = 0; i < entries.size() && i < pool.size(); ++i) {
    GameObject* o = pool[i].get();
    const GameObject* at = entries[i].get();
    // An empty entry leaves its pool object unused, and the later pairs keep their indexes.
    if (!o || !at) continue;
    o->SetActive(true);
    placeAt(o, at);
  }
}

// Algorithm steps shared by the scene start and the next-level step: the
// level's lists, its arrows, obstacle cars and bay, and on hard levels the clock.
void ParkModeManager::setUpLevel() {
  // Any star tally started for an earlier level sees the changed number after its next wait and
  // stops.
  ++levelRun;
  bool known = currentLevel >= 1 && currentLevel <= kLevels;
  // The in-game manager plays level 1 for a level this map lacks; this only
  // keeps a bad number from reading past the lists.
  currentArrowLocations =
      known ? levelArrowLocations[static_cast<size_t>(currentLevel - 1)] : std::vector<ObjectRef>{};
  currentStaticCarLocations = known ? levelStaticCarLocations[static_cast<size_t>(currentLevel - 1)]
                                    : std::vector<ObjectRef>{};
  placePool(arrowPool, currentArrowLocations, "route arrows");
  placePool(staticCarPool, currentStaticCarLocations, "parked cars");
  placeAt(parkPlace.get(), levelEntry(parkPlacesPerLevel, currentLevel));
  if (isHardLevel()) {
    if (Label* clock = hardLevelTimeText.get()) clock->gameObject().SetActive(true);
    // The list of times begins at the first hard level, so kFirstHardLevel reads index 0 and the
    // level after it index 1.
    auto entry = static_cast<size_t>(currentLevel - kFirstHardLevel);
    if (entry < hardLevelTimes.size())
      hardLevelCurrentTime = static_cast<float>(hardLevelTimes[entry]);
  }
}

// --- Every frame -----------------------------------------------------------------

void ParkModeManager::Update() {
  if (parked) {
    // The panel opens on the first frame after parking, and levelWinStarted keeps later frames
    // from opening it again.
    if (!levelWinStarted) startWin();
    return;  // the grade, the colour, the speed records and the clock stand still
  }
  grade();

  InGameCarSpawnManager* m = inGameSpawnManager.get();
  Vehicle* car = m ? m->spawnedCarRcc.get() : nullptr;
  GameObject* bay = parkPlace.get();
  if (car && bay &&
      (bay->position() - car->gameObject().position()).length() < kBigArrowHidesWithin)
    setActive(bigArrow, false);

  float speed = car ? car->speedKmh() : 0;
  // The flags are nested: a lower limit never stays true when a higher one has been broken. A peak
  // of 40 km/h clears under30 and under15 and leaves under50, and SaveP relies on this order.
  if (speed > 50) {
    under50 = under30 = under15 = false;
  } else if (speed > 30) {
    under30 = under15 = false;
  } else if (speed > 15) {
    under15 = false;
  }

  // This tests the time left by the previous frame, since the clock is lowered below. It does not
  // return, so the clock runs on and the same three calls repeat each frame while the time is out.
  if (isHardLevel() && hardLevelCurrentTime <= 0) {
    setControl(false);
    setActive(navArrow, false);
    setActive(failScreen, true);
  }
  hardLevelCurrentTime -= engine().time().deltaTime;
  write(hardLevelTimeText, format00(hardLevelCurrentTime));
}

// Turns park points into a word and a grade from 0 to 3, and offers the park button. 25 points
// give the good word and grade 2; 40 and 30 both give grade 3 and differ only in the word.
void ParkModeManager::grade() {
  int p = currentparkPointForCurrentLevel;
  const TextRow* word = &texts::ParkReallyBad;
  parkGrade = 0;
  if (p == 40) {
    word = &texts::ParkFantastic, parkGrade = 3;
  } else if (p >= 30) {
    word = &texts::ParkPerfect, parkGrade = 3;
  } else if (p >= 20) {
    word = &texts::ParkGood, parkGrade = 2;
  } else if (p >= 10) {
    word = &texts::ParkBad, parkGrade = 1;
  }
  // When the row has no text for the stored language, the label keeps what it showed before.
  if (Label* l = levelGrade.get())
    if (auto* text = inLanguage(*word, engine().store().getString(keys::PreferredLanguage)))
      l->text = *text;

  // The same 10 points that earn grade 1 allow parking, so a car parked with the button has at
  // least that grade.
  bool mayPark = p >= 10;
  setActive(parkButton, mayPark);
  paintBay(mayPark ? kBayGreen : kBayWhite);
}

void ParkModeManager::paintBay(Color color) {
  // grade() calls this every frame, so without this return a new material would be made each time.
  if (parkPlaceMaterial && parkPlaceMaterial->color == color) return;
  // The colour goes on a copy, so other objects that share the original material keep theirs.
  auto painted = std::make_shared<Material>(parkPlaceMaterial ? *parkPlaceMaterial
                                                              : Material{"parkPlace", {}});
  painted->color = color;
  parkPlaceMaterial = painted;
  if (Renderer* r = parkPlaceMarking.get()) r->setMaterials({parkPlaceMaterial});
}

// --- Parking and the win panel -----------------------------------------------------

void ParkModeManager::SetParked() {
  // Stops grading from the next Update on, which leaves parkGrade at its last value for the win
  // panel and SaveP.
  parked = true;
  setActive(parkButton, false);
}

void ParkModeManager::startWin() {
  setControl(false);
  InGameCarSpawnManager* m = inGameSpawnManager.get();
  int health = m ? m->GetCarHealth() : 0;
  // Health adds at most 2 stars, because it is capped at 3 and one is taken off. Grade 2 with
  // health 6 gives 2 + 3 - 1 = 4 stars, and with health 0 it gives 1.
  finishHealth = std::min(health, 3);
  starPoint = parkGrade + finishHealth - 1;
  // Both buttons stay locked until endOfGrades, so the cash is fully counted by the time they can
  // be pressed.
  if (Button* next = NL.get()) next->interactable = false;
  if (Button* reward = parkRewardButton.get()) {
    reward->gameObject().SetActive(true);
    reward->interactable = false;
  }
  setActive(navArrow, false);
  setActive(nextLevelPanel, true);
  startCoroutine(LevelWinPark(health));
  levelWinStarted = true;
}

Task ParkModeManager::LevelWinPark(int health) {
  parkGradeInt = parkGrade;
  write(levelWinParkGradeText, std::to_string(parkGradeInt));
  // This is the health part of starPoint, so grade and health together light as many slots as
  // there are stars. Health 0 gives -1, which PGFunc treats as a case of its own.
  carHealthInt = std::min(health - 1, 2);
  write(levelWinCarHealthText, std::to_string(carHealthInt));
  rewardInt = 0;
  resultPaid = false;
  write(rewardText, "0");
  for (const auto* slots : {&fstars, &estars})
    for (const ObjectRef& star : *slots) setActive(star, false);
  startCoroutine(PGFunc(levelRun));
  co_return;
}

void ParkModeManager::showSlot(int slot, bool filled) {
  auto i = static_cast<size_t>(slot - 1);
  const std::vector<ObjectRef>& images = filled ? fstars : estars;
  if (i < images.size()) setActive(images[i], true);
  if (!filled) return;
  // Cash grows with each filled slot, so rewardInt holds the full reward only once the last star
  // is lit.
  rewardInt += kCashPerStar;
  write(rewardText, std::to_string(rewardInt));
}

// The stars light one at a time: first the grade's, counting the grade down,
// then the health's, counting the health down, then the empty ones.
Task ParkModeManager::PGFunc(int tally) {
  // The members are counted down for display while the loop runs, so the starting values are kept
  // here.
  const int g = parkGradeInt, h = carHealthInt;
  // Grade 2 and health 1 light slots 1 to 3 and leave the rest empty. With grade 2 and health -1
  // there are two slots, the first filled and the second empty.
  const int lit = g + h;
  // A car parked with no health left shows its grade slots only.
  const int slots = h < 0 ? g : kStarSlots;
  double firstWait = g >= 1 ? 0.5 : (h == 2 ? 0.8 : 1.0);
  if (h < 0) firstWait = 0.5;
  for (int j = 1; j <= slots; ++j) {
    co_await wait(j == 1 ? firstWait : 0.5);
    if (tally != levelRun) co_return;  // the player moved on to another level
    showSlot(j, j <= lit);
    if (j <= g) {
      write(levelWinParkGradeText, std::to_string(--parkGradeInt));
    } else if (j <= lit) {
      write(levelWinCarHealthText, std::to_string(--carHealthInt));
    }
  }
  if (h < 0) {
    co_await wait(0.5);
    if (tally != levelRun) co_return;
  }
  endOfGrades();
}

void ParkModeManager::endOfGrades() {
  // Zero stars (or a car parked broken) opens no next level, nor does the last level.
  if (starPoint > 0 && currentLevel <= kLevels - 1)
    if (Button* next = NL.get()) next->interactable = true;
  if (Button* reward = parkRewardButton.get()) reward->interactable = true;
}

// --- Saving and leaving -----------------------------------------------------------

void ParkModeManager::SaveP() {
  Engine& e = engine();
  Store& store = e.store();
  InGameCarSpawnManager* m = inGameSpawnManager.get();
  StaticScript* statics = m ? m->staticGO.get() : nullptr;

  // The health is read again here, so this must run before ResetHealth or a new level.
  finishHealth = std::min(m ? m->GetCarHealth() : 0, 3);
  starPoint = parkGrade + finishHealth - 1;

  // Two presses before the scene changes (next level and menu in one frame,
  // or a double click) would otherwise pay the same result twice.
  if (!resultPaid) {
    payLevelCash(engine(), statics, rewardInt);
    resultPaid = true;
  }

  std::string state = store.getString(keys::CurrentState);
  std::string result = keys::levelResult(state, currentLevel);
  // Only a better result is stored. A second press finds the stars already saved and counts
  // nothing again.
  if (store.getInt(result, 0) < starPoint) {
    recordLevelStars(store, result, starPoint);
    if (starPoint == kStarSlots)
      countFullMarks(e, statics, state, currentLevel, keys::ParkLevels3Star,
                     {{{18, 5}, {19, 15}, {20, 30}}});
  }

  if (!statics) return;
  // Slow parking: the slowest record reached also reaches the faster ones still open.
  if (under15 && achievementOpen(store, 34)) {
    reachEach(*statics, store, {{34, true}, {35, true}, {36, true}});
  } else if (under30 && achievementOpen(store, 35)) {
    reachEach(*statics, store, {{35, true}, {36, true}});
  } else if (under50 && achievementOpen(store, 36)) {
    reachEach(*statics, store, {{36, true}});
  }
}

// Clears what the finished level left behind. Setting parked to false is also what lets Update
// grade and run the clock again.
void ParkModeManager::clearTally() {
  parked = levelWinStarted = false;
  currentparkPointForCurrentLevel = 0;
  finishHealth = parkGrade = starPoint = 0;
  parkGradeInt = carHealthInt = rewardInt = 0;
  resultPaid = false;
  for (const auto* slots : {&fstars, &estars})
    for (const ObjectRef& star : *slots) setActive(star, false);
}

void ParkModeManager::GoNextLevelParkCity() {
  // Saving comes before the level number changes, because the result's key is built from
  // currentLevel. It also comes before the check below, so the last level is saved too.
  SaveP();
  Engine& e = engine();
  InGameCarSpawnManager* m = inGameSpawnManager.get();
  // There is no level after the last; the button is not offered there.
  if (!m || !spawnPoint(currentLevel + 1)) return;
  paintBay(kBayWhite);
  m->ResetHealth();
  ++currentLevel;
  e.store().setInt(keys::CurrentLevel, currentLevel);
  // The old car is fetched before SpawnCar puts its successor in place.
  if (GameObject* old = m->car()) e.Destroy(*old);
  m->SpawnCar();
  // Everything in the pools goes off first, as placePool switches on only what the new level
  // lists.
  for (const auto* pool : {&arrowPool, &staticCarPool})
    for (const ObjectRef& o : *pool) setActive(o, false);
  setActive(nextLevelPanel, false);
  clearTally();
  setUpLevel();
  setActive(navArrow, true);
  if (GameObject* arrow = navArrow.get())
    if (auto* script = arrow->get<NavArrowScript>()) script->FollowRoute(currentLevel);
  setActive(bigArrow, true);
}

void ParkModeManager::BackToMenuP() {
  // The result is stored while this scene's manager and car health can still be read.
  SaveP();
  leaveForMenu(engine());
}

}  // namespace sp
