/*
 * Sets up the driving scene and watches the car while it is driven. Awake reads the mode and level
 * from the store and switches on that mode's controller; Start then spawns the car where the
 * controller says and may open a tutorial that stops time. Update follows the car's health,
 * flights, falls and speed, turning flights into cash and held speeds into achievements. Pausing
 * stops both time and audio, so each way out, whether resuming, restarting or leaving for the
 * menu, has to bring them back.
 */
#include "modes/InGameCarSpawnManager.h"

#include <iostream>

#include "core/Achievements.h"
#include "core/CarPaint.h"
#include "core/Format.h"
#include "core/Keys.h"
#include "core/SceneIndex.h"
#include "core/StaticScript.h"
#include "menu/OptionsManager.h"
#include "modes/ModeController.h"

namespace sp {
namespace {

constexpr std::string_view kTimeMode = "TimeMode", kParkMode = "ParkMode", kDriftMode = "DriftMode",
                           kFreeMode = "FreeMode";
// Seconds a speed has to be held without a break before speedHolds reports the achievement.
constexpr float kHoldSeconds = 10;

}  // namespace

SP_DESCRIBE(InGameCarSpawnManager, -10) {
  using M = InGameCarSpawnManager;
  c.field("staticGO", &M::staticGO)
      .field("inGameCars", &M::inGameCars)
      .field("spawnedCarRcc", &M::spawnedCarRcc)
      .field("timeManager", &M::timeManager)
      .field("parkManager", &M::parkManager)
      .field("driftManager", &M::driftManager)
      .field("navArrow", &M::navArrow)
      .field("flyingPointText", &M::flyingPointText)
      .field("maxHealthText", &M::maxHealthText)
      .field("currentHealthText", &M::currentHealthText)
      .field("healthImage", &M::healthImage)
      .field("failScreen", &M::failScreen)
      .field("parkTutorial", &M::parkTutorial)
      .field("timeTutorial", &M::timeTutorial)
      .field("drift1Tutorial", &M::drift1Tutorial)
      .field("drift2Tutorial", &M::drift2Tutorial)
      .field("graphicCheckmarks", &M::graphicCheckmarks)
      .field("drivingCheckmarks", &M::drivingCheckmarks)
      .field("inGameRewardButtons", &M::inGameRewardButtons)
      .field("soundButton", &M::soundButton)
      .field("musicButton", &M::musicButton)
      .field("soundOnSprite", &M::soundOnSprite)
      .field("soundOffSprite", &M::soundOffSprite)
      .field("musicOnSprite", &M::musicOnSprite)
      .field("musicOffSprite", &M::musicOffSprite)
      .field("staticAudio", &M::staticAudio)
      .field("tempMaterials", &M::tempMaterials)
      .field("tempMusic", &M::tempMusic)
      .field("tempMusicTime", &M::tempMusicTime)
      .field("currentGameMode", &M::currentGameMode)
      .field("currentLevel", &M::currentLevel)
      .field("moneyHeight", &M::moneyHeight)
      .field("carHealth", &M::carHealth)
      .field("maxHealth", &M::maxHealth)
      .field("driftPoint", &M::driftPoint)
      .field("driftX", &M::driftX)
      .field("flyingPoint", &M::flyingPoint)
      .field("flyed", &M::flyed)
      .field("landed", &M::landed)
      .field("tempPos", &M::tempPos)
      .field("tempRot", &M::tempRot)
      .field("posSaveTime", &M::posSaveTime)
      .field("tempAchTimer37", &M::tempAchTimer37)
      .field("tempAchTimer38", &M::tempAchTimer38)
      .field("tempAchTimer39", &M::tempAchTimer39)
      .field("tempAchTimer40", &M::tempAchTimer40)
      .field("tempAchTimer41", &M::tempAchTimer41)
      .field("tempAchTimer42", &M::tempAchTimer42);
  c.op("SpawnCar", &M::SpawnCar)
      .op("RespawnInGame", &M::RespawnInGame)
      .op("ResetHealth", &M::ResetHealth)
      .op("DecrementHealth", &M::DecrementHealth)
      .op("GetCarHealth", &M::GetCarHealth)
      .op("IncreDriftPoint", &M::IncreDriftPoint)
      .op("GetDriftX", &M::GetDriftX)
      .op("ChangeQuality", &M::ChangeQuality)
      .op("ChangeCheckMarkGraphic", &M::ChangeCheckMarkGraphic)
      .op("ChangeCheckMarkDriving", &M::ChangeCheckMarkDriving)
      .op("ChangeSound", &M::ChangeSound)
      .op("ChangeMusic", &M::ChangeMusic)
      .op("TimeStopGame", &M::TimeStopGame)
      .op("TimeResumeGame", &M::TimeResumeGame)
      .op("ResumeAfterTutorial", &M::ResumeAfterTutorial)
      .op("DSATutorial", &M::DSATutorial)
      .op("CloseRewardButton", &M::CloseRewardButton)
      .op("RestartLevel", &M::RestartLevel)
      .op("BackToMenu", &M::BackToMenu);
}

// --- Scene start -------------------------------------------------------------

void InGameCarSpawnManager::Awake() {
  Engine& e = engine();
  Store& store = e.store();
  showPicture(musicButton,
              store.getString(keys::Music) == keys::True ? musicOnSprite : musicOffSprite);
  carHealth = maxHealth = 6;
  // The object named "Static" may be missing; staticGO is then null, and the paint and achievement
  // steps are skipped.
  GameObject* statics = e.Find("Static");
  staticGO = statics ? statics->get<StaticScript>() : nullptr;

  std::string sound = store.getString(keys::Sound);
  // If the setting was never written, neither branch runs, and the audio and the button picture
  // stay as they are.
  if (sound == keys::True) {
    e.setAudioPaused(false);
    showPicture(soundButton, soundOnSprite);
  } else if (sound == keys::False) {
    e.setAudioPaused(true);
    showPicture(soundButton, soundOffSprite);
  }

  currentGameMode = store.getString(keys::CurrentGameMode, "NoGameMode");
  currentLevel = store.getInt(keys::CurrentLevel);
  int scene = e.activeScene().index;
  ObjectRef controllerObject;
  if (currentGameMode == kTimeMode) {
    // A temporary place: in time mode SpawnCar later moves the arrow to 2 units above the spawn
    // point.
    if (GameObject* arrow = navArrow.get()) arrow->setPosition({0, -20, 0});
    controllerObject = timeManager;
  } else if (currentGameMode == kParkMode) {
    controllerObject = parkManager;
  } else if (currentGameMode == kDriftMode) {
    controllerObject = driftManager;
  }
  if (GameObject* o = controllerObject.get()) {
    o->SetActive(true);
    if (auto* controller = o->get<ModeController>()) {
      // The controller must have its level before its Start runs, since the drift controllers
      // choose their clock there. Manager and controller get the same checked number.
      currentLevel = playableLevel(currentLevel);
      controller->currentLevel = currentLevel;
    }
  }

  if (StaticScript* s = staticGO.get()) {
    // Being on a map is enough for its entry: 25 for the city, 26 for the waterfront, 27 for the
    // arena.
    if (scene == kCityScene) reachEach(*s, store, {{25, true}});
    if (scene == kWaterfrontScene) reachEach(*s, store, {{26, true}});
    if (scene == kArenaScene) reachEach(*s, store, {{27, true}});
  }
}

int InGameCarSpawnManager::playableLevel(int level) const {
  // A level exists if the controller has a spawn point for it. Without a controller, as in free
  // mode, the number passes unchecked. The lookup goes through currentGameMode, so that must be
  // set first.
  ModeController* controller = modeController();
  if (!controller || controller->spawnPoint(level)) return level;
  // A save or a script can name a level this map does not have; rather than
  // read past the level lists, play the first level.
  std::cerr << "skidpad: level " << level << " of " << currentGameMode << " is not one of the "
            << controller->levelCount() << " levels of this map; playing level 1\n";
  return 1;
}

int InGameCarSpawnManager::selectedCar() const {
  // An index outside the list falls back to 0. That is a valid index only if the list has a car,
  // so callers test for an empty list first.
  int index = engine().store().getInt(keys::PlayableActiveCarIndex);
  if (index >= 0 && static_cast<size_t>(index) < inGameCars.size()) return index;
  std::cerr << "skidpad: car " << index << " is not one of the " << inGameCars.size()
            << " cars; driving car 0\n";
  return 0;
}

void InGameCarSpawnManager::Start() {
  Engine& e = engine();
  if (Label* max = maxHealthText.get()) max->text = "/" + std::to_string(maxHealth);
  int scene = e.activeScene().index;
  // moneyHeight is the height above which the car counts as flying, and it differs by map. In
  // another scene the field keeps its value.
  if (scene == kCityScene) {
    moneyHeight = 10;
    setActive(navArrow, currentGameMode != kFreeMode);
  } else if (scene == kWaterfrontScene) {
    moneyHeight = 20;
  } else if (scene == kArenaScene) {
    moneyHeight = 25;
  }
  SpawnCar();
  if (currentGameMode == kParkMode) setActive(healthImage, true);

  int mark = controlMark(e.vehicleSettings().control);
  // A negative result means no checkmark belongs to the control in use, so the marks stay as they
  // are.
  if (mark >= 0) ChangeCheckMarkDriving(mark);
  ChangeCheckMarkGraphic(e.qualityLevel());

  ObjectRef tutorial;
  std::string_view key;
  if (currentGameMode == kParkMode) {
    tutorial = parkTutorial, key = keys::ParkTutorialDone;
  } else if (currentGameMode == kTimeMode) {
    tutorial = timeTutorial, key = keys::TimeTutorialDone;
  } else if (currentGameMode == kDriftMode) {
    bool city = scene == kCityScene;
    tutorial = city ? drift1Tutorial : drift2Tutorial;
    key = city ? keys::Drift1TutorialDone : keys::Drift2TutorialDone;
  }
  // The key is empty in free mode, which has no tutorial here. Otherwise the panel opens with time
  // stopped at every scene start until DSATutorial has stored the key, and ResumeAfterTutorial
  // starts time again.
  if (!key.empty() && !e.store().hasKey(key)) {
    setActive(tutorial, true);
    e.time().timeScale = 0;
  }
}

// --- The car -----------------------------------------------------------------

ModeController* InGameCarSpawnManager::modeController() const {
  // Goes by the mode read in Awake. Free mode and unknown modes leave the pointer null, so callers
  // must expect no controller.
  const ObjectRef* o = nullptr;
  if (currentGameMode == kTimeMode) o = &timeManager;
  if (currentGameMode == kParkMode) o = &parkManager;
  if (currentGameMode == kDriftMode) o = &driftManager;
  GameObject* g = o ? o->get() : nullptr;
  return g ? g->get<ModeController>() : nullptr;
}

GameObject* InGameCarSpawnManager::car() const {
  Vehicle* v = spawnedCarRcc.get();
  return v ? &v->gameObject() : nullptr;
}

void InGameCarSpawnManager::SpawnCar() {
  Engine& e = engine();
  // The level is read from the store again, not kept from Awake, so a later call spawns at the
  // level stored by then.
  currentLevel = playableLevel(e.store().getInt(keys::CurrentLevel));
  std::string mode = e.store().getString(keys::CurrentGameMode);
  // This manager's own object is the fallback spawn point, used in free mode and when the
  // controller offers none.
  GameObject* spawn = &gameObject();
  ModeController* controller = modeController();
  if ((mode == kTimeMode || mode == kParkMode || mode == kDriftMode) && controller)
    if (GameObject* point = controller->spawnPoint(currentLevel)) spawn = point;

  VehiclePackage* vehicles = e.vehicles();
  // With no vehicle package or no cars, the method leaves before touching spawnedCarRcc.
  if (!vehicles || inGameCars.empty()) return;
  int carIndex = selectedCar();
  GameObject& car = vehicles->spawnPlayerCar(e, inGameCars[static_cast<size_t>(carIndex)],
                                             spawn->position(), spawn->rotation());
  spawnedCarRcc = car.get<Vehicle>();
  if (mode == kTimeMode)
    if (GameObject* arrow = navArrow.get()) {
      arrow->setPosition(spawn->position() + Vec3{0, 2, 0});
      arrow->setRotation(Quat::identity());
    }
  paint(car, carIndex);
}

void InGameCarSpawnManager::paint(GameObject& car, int carIndex) {
  StaticScript* s = staticGO.get();
  MaterialRef colour = s ? s->activeCarColorStatic : nullptr;
  if (!colour) return;  // no paint chosen yet: the car keeps its factory paint
  auto repaint = [&](GameObject* body, bool secondSlot) {
    paintBody(body ? body->get<Renderer>() : nullptr, colour, secondSlot, tempMaterials);
  };
  GameObject* first = car.child(0);
  // The body sits at different depths: this car has four painted parts directly under its first
  // child, the others have one body two levels below it. Missing children are passed on as null.
  if (carIndex == kCarWithFourBodyParts) {
    for (size_t i = 0; i < 4; ++i) repaint(first ? first->child(i) : nullptr, false);
  } else {
    GameObject* body = first ? first->child(0) : nullptr;
    repaint(body ? body->child(0) : nullptr, carIndex == kCarWithTwoPaintSlots);
  }
}

void InGameCarSpawnManager::RespawnInGame() {
  Engine& e = engine();
  // Unlike SpawnCar, this replaces the car at the last pose Update saved, not at the level's spawn
  // point.
  if (GameObject* old = car()) e.Destroy(*old);
  VehiclePackage* vehicles = e.vehicles();
  if (!vehicles || inGameCars.empty()) return;
  int carIndex = selectedCar();
  GameObject& fresh = vehicles->spawnPlayerCar(e, inGameCars[static_cast<size_t>(carIndex)],
                                               tempPos, Quat::fromEuler(tempRot));
  spawnedCarRcc = fresh.get<Vehicle>();
  paint(fresh, carIndex);
}

void InGameCarSpawnManager::IncreDriftPoint() {
  Vehicle* v = spawnedCarRcc.get();
  // Points count only while the car moves forward.
  if (!v || v->direction() <= 0) return;
  // Between 500 and 999 neither branch applies and the step stays as it was. Counting up from 0,
  // each call adds 1 until the total is 1000; the next call adds 2 and gives 1002.
  if (driftPoint < 500) {
    driftX = 1;
  } else if (driftPoint >= 1000) {
    driftX = 2;
  }
  driftPoint += driftX;
}

// --- Every frame ---------------------------------------------------------------

void InGameCarSpawnManager::Update() {
  Engine& e = engine();
  float dt = e.time().deltaTime;
  Vehicle* vehicle = spawnedCarRcc.get();

  if (currentGameMode == kParkMode) {
    if (Label* health = currentHealthText.get()) health->text = std::to_string(carHealth);
    // Repeated every frame while health is at or below 0, so control stays off even if something
    // else turns it back on.
    if (carHealth <= 0) {
      if (vehicle) vehicle->setControllable(false);
      setActive(navArrow, false);
      setActive(failScreen, true);
    }
  }

  Label* flightLabel = flyingPointText.get();
  GameObject* flightPanel = flightLabel ? flightLabel->gameObject().parent() : nullptr;
  if (flightPanel && flightPanel->activeInHierarchy())
    flightLabel->text = "+" + std::to_string(flyingPoint);
  // A frame of 0.02 s gives 0.02 * 200 = 4, doubled to 8 points. This runs before the height
  // tests, so the takeoff frame adds nothing and the landing frame still counts.
  if (flyed && !landed) flyingPoint += 2 * roundHalfEven(dt * 200.0);

  if (vehicle) {
    float height = vehicle->gameObject().position().y;
    VehiclePackage* vehicles = e.vehicles();
    // flyed and landed let each change happen once. With a limit of 10, a height of 10.5 starts
    // the flight and 9.9 ends it; exactly 10 changes nothing, as both comparisons are strict.
    if (height > static_cast<float>(moneyHeight) && landed) {
      setActive(navArrow, false);
      if (flightPanel) flightPanel->SetActive(true);
      if (vehicles) vehicles->setCameraMode(CameraMode::ThirdPersonChase);
      flyed = true;
      landed = false;
    }
    if (height < static_cast<float>(moneyHeight) && flyed) {
      if (vehicles) vehicles->setCameraMode(CameraMode::ThirdPersonChase);
      flyed = false;
      landed = true;
      setActive(navArrow, true);
      startCoroutine(FlightPayout());
    }

    if (e.activeScene().index == kWaterfrontScene) {
      GameObject& carObject = vehicle->gameObject();
      // Every 2 seconds the pose is a candidate for respawning. It is kept only if the car is
      // above 0.6 and tilted less than 1 degree about x and z, so a car that is falling over is
      // not saved. Angles wrap at 360, which is why 359.5 also counts as level. A rejected pose
      // waits the full 2 seconds for the next try.
      if (posSaveTime <= 0) {
        Vec3 angles = carObject.eulerAngles();
        bool level = (angles.z < 1 || angles.z > 359) && (angles.x < 1 || angles.x > 359);
        if (carObject.position().y > 0.6f && level) {
          tempPos = carObject.position();
          tempRot = angles;
        }
        posSaveTime = 2;
      }
      posSaveTime -= dt;
      // Below -10 the car has left the map and is replaced.
      if (carObject.position().y < -10) {
        RespawnInGame();
        // Fetched again because the respawn destroyed the car the old pointer referred to, and
        // speedHolds still needs its speed.
        vehicle = spawnedCarRcc.get();
      }
    }
  }

  speedHolds(dt, vehicle ? vehicle->speedKmh() : 0);

  StaticScript* s = staticGO.get();
  // Each further entry has its own mark: 3500 points satisfy 43 and 44 but not 45.
  if (s && currentGameMode == kDriftMode && driftPoint >= 1000)
    reachChain(*s, e.store(), {{43, true}, {44, driftPoint >= 3000}, {45, driftPoint >= 5000}});
}

void InGameCarSpawnManager::speedHolds(float dt, float speed) {
  StaticScript* s = staticGO.get();
  if (!s) return;
  struct Hold {
    int number;
    float* timer;
    bool outside;
  };
  // The last value is true when the speed breaks the hold. Entries 37 to 39 ask for at most 20, 10
  // and 5 km/h, entries 40 to 42 for at least 150, 200 and 300.
  const Hold holds[] = {
      {37, &tempAchTimer37, speed > 20},  {38, &tempAchTimer38, speed > 10},
      {39, &tempAchTimer39, speed > 5},   {40, &tempAchTimer40, speed < 150},
      {41, &tempAchTimer41, speed < 200}, {42, &tempAchTimer42, speed < 300},
  };
  const Store& store = engine().store();
  for (const Hold& h : holds) {
    // Timers of achievements that are not open stand still.
    if (!achievementOpen(store, h.number)) continue;
    *h.timer += dt;
    // One frame outside the range clears the timer, so separate stretches of 6 and 5 seconds do
    // not add up to a hold.
    if (h.outside) {
      *h.timer = 0;
    } else if (*h.timer >= kHoldSeconds) {
      // Achieving gets the number less one: achievement 37 is passed as 36.
      s->Achieving(h.number - 1);
    }
  }
}

Task InGameCarSpawnManager::FlightPayout() {
  // The size is changed by a difference here and changed back by the same amount after the wait,
  // so the label's own size need not be stored.
  if (Label* label = flyingPointText.get()) label->fontSize += 20;
  co_await wait(3);
  // Looked up again because the label may have gone during the 3 seconds.
  Label* label = flyingPointText.get();
  if (label) {
    if (GameObject* panel = label->gameObject().parent()) panel->SetActive(false);
    label->fontSize -= 20;
  }
  Store& store = engine().store();
  // The points go both to the credit and to the total earned. The counter is cleared only after
  // both additions, since each reads it.
  store.addInt(keys::PlayerCredit, flyingPoint);
  store.addInt(keys::TotalEarnedPlayerCredit, flyingPoint);
  flyingPoint = 0;
}

// --- Pause, sound, music, quality, controls ----------------------------------

AudioSource* InGameCarSpawnManager::musicPlayer() {
  // Searched for on every call, so staticAudio is refreshed each time and becomes null when the
  // object or its audio source is missing.
  GameObject* statics = engine().Find("Static");
  staticAudio = statics ? statics->get<AudioSource>() : nullptr;
  return staticAudio.get();
}

void InGameCarSpawnManager::TimeStopGame() {
  Engine& e = engine();
  if (AudioSource* audio = musicPlayer()) {
    // Clip and position are kept before Stop, so TimeResumeGame can continue at the same place.
    tempMusic = audio->clip;
    tempMusicTime = audio->time();
    audio->Stop();
  }
  e.time().timeScale = 0;
  e.setAudioPaused(true);
}

void InGameCarSpawnManager::TimeResumeGame() {
  Engine& e = engine();
  AudioSource* audio = musicPlayer();
  e.time().timeScale = 1;
  e.setAudioPaused(false);
  if (!audio) return;
  // Relies on what TimeStopGame stored. Clip and position are restored even with music switched
  // off; only Play depends on the setting.
  audio->clip = tempMusic;
  audio->setTime(tempMusicTime);
  if (e.store().getString(keys::Music) == keys::True) audio->Play();
}

void InGameCarSpawnManager::ChangeSound() {
  toggleSound(engine(), soundButton, soundOnSprite, soundOffSprite);
}

void InGameCarSpawnManager::ChangeMusic() {
  Store& store = engine().store();
  // Changes only the stored setting and the picture. Playback follows at the next TimeResumeGame,
  // which reads the setting.
  if (store.getString(keys::Music) == keys::False) {
    showPicture(musicButton, musicOnSprite);
    store.setString(keys::Music, keys::True);
  } else {
    showPicture(musicButton, musicOffSprite);
    store.setString(keys::Music, keys::False);
  }
}

void InGameCarSpawnManager::ChangeQuality(int x) {
  // Accepts 0 up to one below kQualityLevels and ignores other values.
  if (x >= 0 && x < Engine::kQualityLevels) engine().setQualityLevel(x);
}

void InGameCarSpawnManager::ChangeCheckMarkGraphic(int x) { showOnlyMark(graphicCheckmarks, x); }

void InGameCarSpawnManager::ChangeCheckMarkDriving(int x) { showOnlyMark(drivingCheckmarks, x); }

// --- Tutorials, rewards, leaving ---------------------------------------------

void InGameCarSpawnManager::ResumeAfterTutorial(Toggle* toggle) {
  if (!toggle) return;
  GameObject* panel = toggle->gameObject().parent();
  // A ticked toggle stores that this tutorial is done. The panel closes and time runs again either
  // way.
  if (toggle->isOn) DSATutorial(panel);
  if (panel) panel->SetActive(false);
  engine().time().timeScale = 1;
}

void InGameCarSpawnManager::DSATutorial(GameObject* panel) {
  if (!panel) return;
  static constexpr std::pair<std::string_view, std::string_view> kKeys[] = {
      {"ParkTutorial", keys::ParkTutorialDone},
      {"TimeTutorial", keys::TimeTutorialDone},
      {"Drift1Tutorial", keys::Drift1TutorialDone},
      {"Drift2Tutorial", keys::Drift2TutorialDone},
  };
  // The panel's object name picks the key, so renaming a tutorial panel in the scene would stop
  // its choice from being stored. Other names write nothing.
  for (const auto& [name, key] : kKeys)
    if (panel->name() == name) engine().store().setString(key, "1");
}

void InGameCarSpawnManager::CloseRewardButton() {
  for (const ObjectRef& b : inGameRewardButtons) setActive(b, false);
}

// Restart and the way to the menu leave the pause: the clock runs again and
// the sound is on exactly when the player's setting says so, also while
// "Sound" was never written (the pause's silence must not outlive it).
void InGameCarSpawnManager::leavePause() {
  Engine& e = engine();
  e.time().timeScale = 1;
  e.setAudioPaused(e.store().getString(keys::Sound) == keys::False);
}

void InGameCarSpawnManager::RestartLevel() {
  Engine& e = engine();
  // Loading the active scene again sends everything through Awake, which takes mode and level from
  // the store.
  e.LoadScene(e.activeScene().index);
  leavePause();
}

void InGameCarSpawnManager::BackToMenu() {
  Engine& e = engine();
  // Handling belongs to the engine's vehicle settings, not to this object, so it is set back
  // explicitly before the menu loads.
  e.vehicleSettings().handling = HandlingPreset::SemiArcade;
  e.LoadScene(0);
  leavePause();
}

}  // namespace sp
