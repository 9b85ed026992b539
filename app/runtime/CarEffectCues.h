// What the driving effects hear from the running game once a frame: the
// player's car's wheels (where they touch, how much they slide, whether on
// sand), its speed and whether it hit something.
//
//   CarEffectCues cues;
//   each frame: cues.update(engine, world.vehicles(), world.map(), seconds, effects);
//
// Sand is the desert's dunes: ground off its roads that rises off the flat floor. A new car or a
// new map clears the old marks.
#pragma once

#include "platform/Engine.h"
#include "platform/runtime/physics/BulletVehiclePackage.h"
#include "platform/runtime/render/CityMap.h"
#include "platform/runtime/render/DrivingEffects.h"

namespace sp {

class CarEffectCues {
 public:
  static constexpr int kDesertScene = 3;

  void update(const Engine& engine, runtime::BulletVehiclePackage& cars,
              const runtime::CityMap* map, float seconds, runtime::DrivingEffects& effects);

 private:
  const void* car_ = nullptr;
  int scene_ = -1;
  int collisions_ = 0;
};

}  // namespace sp
