// What the player's car does for this game on top of driving: a collision
// costs one point of health, at most once per contact and once a second; every
// skid-mark segment is a drift step for the in-game manager.
#pragma once

#include "platform/Registry.h"
#include "platform/Vehicle.h"

namespace sp {

class InGameCarSpawnManager;

class CarController : public Behaviour, public SkidMarkListener {
  SP_BEHAVIOUR(CarController)

 public:
  Ref<InGameCarSpawnManager> inGameManager;  // only in the map scenes
  bool damageArmed = true;
  float damageCooldown = 0;  // seconds

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const Contact& other) override;
  void OnCollisionExit(const Contact& other) override;
  void OnSkidMark() override;
};

}  // namespace sp
