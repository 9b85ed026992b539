#include "app/runtime/CarEffectCues.h"

#include <array>
#include <cmath>

namespace sp {
namespace {

constexpr float kDuneRise = 0.08f;  // m over the flat ground

bool onRoad(const runtime::CityMap& map, Vec3 p) {
  for (const runtime::RoadSegment& r : map.roads) {
    Vec3 d = p - r.start;
    float along = dot(d, r.direction);
    if (along < -r.width * 0.5f || along > r.length + r.width * 0.5f) continue;
    Vec3 across = d - r.direction * along;
    across.y = 0;
    if (across.length() <= r.width * 0.5f) return true;
  }
  return false;
}

}  // namespace

void CarEffectCues::update(const Engine& engine, runtime::BulletVehiclePackage& cars,
                           const runtime::CityMap* map, float seconds,
                           runtime::DrivingEffects& effects) {
  runtime::BulletVehicle* car = cars.playerCar();
  const int scene = engine.activeScene().index;
  if (car != car_ || scene != scene_) {
    effects.clear();
    car_ = car;
    scene_ = scene;
    collisions_ = car ? car->collisionsEntered() : 0;
  }
  if (!car || !car->inWorld() || !car->gameObject().activeInHierarchy()) {
    effects.update(seconds, {}, 0, std::nullopt);
    return;
  }
  const bool desert = scene == kDesertScene && map;
  std::array<runtime::EffectWheel, 4> wheels;
  for (int i = 0; i < 4; ++i) {
    runtime::Pose p = car->wheelPose(i);
    runtime::EffectWheel& w = wheels[static_cast<size_t>(i)];
    w.contact = p.position - Vec3{0, car->tuning().wheelRadius, 0};
    w.axle = p.rotation * Vec3{1, 0, 0};
    w.skid = car->skidRatio(i);
    w.touching = car->wheelOnGround(i);
    // The desert's paved floors and the sand round them lie flat at 0; the
    // dunes rise off it, and only there does a wheel kick up sand.
    w.sand = desert && std::abs(w.contact.y) > kDuneRise && !onRoad(*map, w.contact);
  }
  std::optional<Vec3> hit;
  if (car->collisionsEntered() > collisions_) {
    const GameObject& body = car->gameObject();
    // The nose is where most hits land; sparks fly from its corner nearest the ground.
    hit = body.position() + body.rotation() * Vec3{0, 0.5f, 2.0f};
  }
  collisions_ = car->collisionsEntered();
  effects.update(seconds, wheels, car->speedKmh(), hit);
}

}  // namespace sp
