// The manager of every map scene, on the object "CarSpawnManager".
//
// When the map loads it reads the mode, map and level the menu chose,
// switches on that mode's controller, spawns and paints the player's car and
// shows the mode's tutorial once. Every frame it runs what all modes share:
// the park health display and failure, money earned in the air, the
// waterfront rescue, and the speed and drift achievements. It owns pause,
// sound, music, quality and control choices, restart and the way back to the
// menu, and the counters the car feeds (drift points and health).
#pragma once

#include <vector>

#include "platform/Audio.h"
#include "platform/Registry.h"
#include "platform/Render.h"
#include "platform/Vehicle.h"
#include "platform/Widgets.h"

namespace sp {

class ModeController;
class StaticScript;

class InGameCarSpawnManager : public Behaviour {
  SP_BEHAVIOUR(InGameCarSpawnManager)

 public:
  Ref<StaticScript> staticGO;
  std::vector<CarTemplate> inGameCars;  // by car index
  Ref<Vehicle> spawnedCarRcc;
  ObjectRef timeManager, parkManager, driftManager;
  ObjectRef navArrow;
  Ref<Label> flyingPointText;  // its parent panel shows while flight money is earned and paid
  Ref<Label> maxHealthText, currentHealthText;
  ObjectRef healthImage;
  ObjectRef failScreen;  // park mode's
  ObjectRef parkTutorial, timeTutorial, drift1Tutorial, drift2Tutorial;
  std::vector<ObjectRef> graphicCheckmarks;
  std::vector<ObjectRef> drivingCheckmarks;  // 0 tilt, 1 touch-screen buttons, 2 steering wheel
  std::vector<ObjectRef> inGameRewardButtons;
  Ref<Button> soundButton, musicButton;
  std::string soundOnSprite = "soundOnSprite", soundOffSprite = "soundOffSprite";
  std::string musicOnSprite = "musicOnSprite", musicOffSprite = "musicOffSprite";
  Ref<AudioSource> staticAudio;
  std::vector<MaterialRef> tempMaterials;
  AudioClip tempMusic;
  float tempMusicTime = 0;  // seconds into tempMusic
  std::string currentGameMode;
  int currentLevel = 0;
  int moneyHeight = 10;  // world units
  int carHealth = 6, maxHealth = 6;
  int driftPoint = 0, driftX = 0;
  int flyingPoint = 0;
  bool flyed = false, landed = true;
  Vec3 tempPos;
  Vec3 tempRot;                                                      // Euler degrees
  float posSaveTime = 0;                                             // seconds
  float tempAchTimer37 = 0, tempAchTimer38 = 0, tempAchTimer39 = 0;  // seconds
  float tempAchTimer40 = 0, tempAchTimer41 = 0, tempAchTimer42 = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SpawnCar();
  void RespawnInGame();
  void ResetHealth() { carHealth = maxHealth; }
  void DecrementHealth(int x) { carHealth -= x; }
  int GetCarHealth() { return carHealth; }
  void IncreDriftPoint();
  int GetDriftX() { return driftX; }
  void ChangeQuality(int x);
  void ChangeCheckMarkGraphic(int x);
  void ChangeCheckMarkDriving(int x);
  void ChangeSound();
  void ChangeMusic();
  void TimeStopGame();
  void TimeResumeGame();
  void ResumeAfterTutorial(Toggle* toggle);
  void DSATutorial(GameObject* panel);
  void CloseRewardButton();
  void RestartLevel();
  void BackToMenu();

  // The controller of the chosen mode, or nullptr in free mode.
  ModeController* modeController() const;
  GameObject* car() const;

 private:
  Task FlightPayout();
  void paint(GameObject& car, int carIndex);
  void leavePause();
  int selectedCar() const;
  // The level to play: the stored one when the controller has it, else level 1.
  int playableLevel(int level) const;
  void speedHolds(float dt, float speed);
  AudioSource* musicPlayer();
};

}  // namespace sp
