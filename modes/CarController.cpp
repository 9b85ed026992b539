/*
 * Passes the car's hits and skid marks on to the manager that Awake finds by object name in scenes
 * 1 to 3. A hit has to pass two gates and closes both; Update reopens one with time,
 * OnCollisionExit the other.
 */
#include "modes/CarController.h"

#include "modes/InGameCarSpawnManager.h"

namespace sp {

SP_DESCRIBE(CarController, 0) {
  c.field("inGameManager", &CarController::inGameManager)
      .field("damageArmed", &CarController::damageArmed)
      .field("damageCooldown", &CarController::damageCooldown);
}

void CarController::Awake() {
  int scene = engine().activeScene().index;
  if (scene < 1 || scene > 3) return;
  GameObject* manager = engine().Find("CarSpawnManager");
  inGameManager = manager ? manager->get<InGameCarSpawnManager>() : nullptr;
}

void CarController::Update() { damageCooldown -= engine().time().deltaTime; }

void CarController::OnCollisionEnter(const Contact&) {
  // If a contact ends after 0.3 seconds, a new hit at 0.6 is still ignored, as 0.4 seconds of
  // cooldown remain.
  if (!damageArmed || damageCooldown > 0) return;
  if (InGameCarSpawnManager* m = inGameManager.get()) m->DecrementHealth(1);
  damageCooldown = 1;
  damageArmed = false;
}

void CarController::OnCollisionExit(const Contact&) { damageArmed = true; }

void CarController::OnSkidMark() {
  if (InGameCarSpawnManager* m = inGameManager.get()) m->IncreDriftPoint();
}

}  // namespace sp
