/*
 * Gathers one frame's sound inputs from the physics, the time mode, the store and the engine. A
 * car, time mode or money display that is absent leaves its fields at their defaults. Nothing is
 * remembered between calls, so collisions and checkpoint go out as current values, not as changes.
 */
#include "app/runtime/CarSoundCues.h"

#include <algorithm>

#include "core/Keys.h"
#include "modes/PlayerManager.h"
#include "modes/TimeModeManager.h"

namespace sp {
namespace {

void readCar(const runtime::BulletVehicle& car, runtime::CarSoundInputs& in) {
  const runtime::VehicleTuning& tuning = car.tuning();
  in.car = true;
  in.speedKmh = car.speedKmh();
  in.topSpeedKmh = tuning.topSpeedKmh;
  in.collisions = car.collisionsEntered();
  // Front wheels are skipped and the largest rear ratio wins: 0.2 and 0.7 give 0.7.
  for (size_t i = 0; i < tuning.wheels.size(); ++i)
    if (!tuning.wheels[i].front)
      in.rearSkid = std::max(in.rearSkid, car.skidRatio(static_cast<int>(i)));
}

int starsShowing(const TimeModeManager& time) {
  int shown = 0;
  for (const ObjectRef* star : {&time.fstar1, &time.fstar2, &time.fstar3}) {
    const GameObject* image = star->get();
    // An image that is missing or sits under an inactive parent adds 0.
    shown += image && image->activeInHierarchy();
  }
  return shown;
}

}  // namespace

runtime::CarSoundInputs readCarSoundCues(Engine& engine, const runtime::BulletVehiclePackage& cars,
                                         float seconds) {
  runtime::CarSoundInputs in;
  in.seconds = seconds;
  const runtime::BulletVehicle* car = cars.playerCar();
  if (car && car->inWorld() && car->gameObject().activeInHierarchy()) readCar(*car, in);
  if (const auto* time = engine.FindObjectOfType<TimeModeManager>()) {
    in.checkpoint = time->currentCheckpoint;
    in.started = time->gameStarted ? 1 : 0;
    in.stars = starsShowing(*time);
  }
  const Store& store = engine.store();
  if (engine.FindObjectOfType<PlayerManager>())
    in.money = {store.getInt(keys::PlayerCredit), store.getInt(keys::PlayerCoin)};
  // Only the stored False turns the sound off.
  in.soundOn = store.getString(keys::Sound) != keys::False;
  in.paused = engine.audioPaused();
  return in;
}

}  // namespace sp
