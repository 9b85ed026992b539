#include "app/runtime/CarTrial.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/Store.h"
#include "platform/runtime/physics/BulletVehiclePackage.h"
#include "platform/runtime/physics/PhysicsStepper.h"
#include "platform/runtime/physics/PhysicsWorld.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesASecond = 60;
constexpr float kHundred = 100;
// Below this a braking car is held still rather than put into reverse.
constexpr float kHoldKmh = 5;
constexpr float kStoppedKmh = 0.05f;
// Long enough for the fastest car to settle at its top speed and stop again.
constexpr float kRoadMetres = 6000;
constexpr float kRoadHalfWidth = 20;
constexpr float kCell = 100;

// The road as a grid of squares: Bullet's triangle tests lose precision on
// triangles kilometres long.
void layRoad(runtime::PhysicsWorld& world) {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  const int along = static_cast<int>(kRoadMetres / kCell) + 1;
  for (int j = 0; j <= along; ++j)
    for (float x : {-kRoadHalfWidth, kRoadHalfWidth})
      vertices.push_back({x, 0, static_cast<float>(j - 1) * kCell});
  for (uint32_t j = 0; j < static_cast<uint32_t>(along); ++j) {
    uint32_t a = 2 * j;
    indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  world.addStaticMesh(vertices, indices, 1.0f);
}

// Where between two frames a falling or rising speed passed `kmh`: 0 at the first, 1 at the second.
float crossing(float before, float after, float kmh) {
  return after == before ? 1.0f : (kmh - before) / (after - before);
}

}  // namespace

CarFigures driveTrial(HandlingPreset preset, const CarHandling& handling) {
  Store store;
  Engine engine{store};
  runtime::PhysicsWorld world;
  runtime::BulletVehiclePackage cars{world};
  runtime::PhysicsStepper physics{world, cars};
  engine.vehicleSettings().handling = preset;
  engine.setVehicles(&cars);
  layRoad(world);
  CarTemplate car{"Trial car", [](Engine& e) -> GameObject& { return e.create("Trial car"); },
                  handling};
  GameObject& root = cars.spawnPlayerCar(engine, car, {}, {});
  runtime::BulletVehicle& vehicle = *cars.playerCar();

  int frame = 0;
  auto step = [&](float throttle) {
    cars.input() = {};
    cars.input().throttle = throttle;
    engine.frame(kFrame);
    physics.update(engine, kFrame);
    ++frame;
  };
  for (int i = 0; i < kFramesASecond / 2; ++i) step(0);  // onto its springs

  CarFigures f;
  frame = 0;
  float speed = vehicle.speedKmh();
  float secondAgo = speed;
  while (frame < kTrialMaxSeconds * kFramesASecond) {
    step(1);
    float now = vehicle.speedKmh();
    if (f.zeroToHundredSeconds == 0 && now >= kHundred)
      f.zeroToHundredSeconds =
          (static_cast<float>(frame - 1) + crossing(speed, now, kHundred)) * kFrame;
    f.topSpeedKmh = std::max(f.topSpeedKmh, now);
    speed = now;
    if (frame % kFramesASecond == 0) {
      if (now - secondAgo < kTrialSettledKmh) break;
      secondAgo = now;
    }
  }

  // The pedal brakes; near a standstill, where it would select reverse, the
  // car is held by taking the driver's control, which brakes just as hard.
  bool measuring = false;
  float from = 0;
  float z = root.position().z;  // the road runs along +Z
  while (speed > kStoppedKmh && frame < 2 * kTrialMaxSeconds * kFramesASecond) {
    step(-1);
    float now = vehicle.speedKmh();
    float zNow = root.position().z;
    if (!measuring && speed > kHundred && now <= kHundred) {
      from = z + (zNow - z) * crossing(speed, now, kHundred);
      measuring = true;
    }
    if (now < kHoldKmh) vehicle.setControllable(false);
    speed = now;
    z = zNow;
  }
  if (measuring) f.hundredToZeroMetres = z - from;
  return f;
}

}  // namespace sp
