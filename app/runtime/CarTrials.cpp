/*
 * Measures a car in two separate runs: one at full throttle for top speed and the time to 100
 * km/h, one that speeds up to 100 km/h and then brakes almost to a stop. Each run builds its own
 * world, so nothing carries over between them, and lets the car settle before measuring.
 */
#include "app/runtime/CarTrials.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/Store.h"
#include "platform/runtime/physics/BulletVehicle.h"
#include "platform/runtime/physics/BulletVehiclePackage.h"
#include "platform/runtime/physics/PhysicsStepper.h"
#include "platform/runtime/physics/PhysicsWorld.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kStraightMetres = 8000;
constexpr int kSettleFrames = 30;
constexpr int kMaxFrames = 90 * 60;
constexpr int kPlateauFrames = 120;

struct TrialWorld {
  explicit TrialWorld(HandlingPreset preset) {
    engine.vehicleSettings().handling = preset;
    engine.setVehicles(&cars);
    // The top face lies at y 0, where the car spawns, and the straight runs from z -100 to 7900,
    // which leaves road behind the car.
    world.addStaticBox({0, -1, kStraightMetres * 0.5f - 100}, {}, {60, 1, kStraightMetres * 0.5f},
                       1.0f);
  }
  runtime::BulletVehicle& spawn(const CarTemplate& car) {
    cars.spawnPlayerCar(engine, car, {0, 0, 0}, {});
    frames(kSettleFrames, {});
    return *cars.playerCar();
  }
  void frames(int count, const runtime::VehicleInput& input) {
    for (int i = 0; i < count; ++i) {
      cars.input() = input;
      engine.frame(kFrame);
      physics.update(engine, kFrame);
    }
  }

  // The order matters: cars is built on world, and physics on both.
  Store store;
  Engine engine{store};
  runtime::PhysicsWorld world;
  runtime::BulletVehiclePackage cars{world};
  runtime::PhysicsStepper physics{world, cars};
};

}  // namespace

CarTrial runCarTrial(const CarTemplate& car, HandlingPreset preset) {
  CarTrial trial;
  {
    TrialWorld w(preset);
    runtime::BulletVehicle& v = w.spawn(car);
    runtime::VehicleInput full{.throttle = 1};
    std::vector<float> speeds;
    for (int f = 1; f <= kMaxFrames; ++f) {
      w.frames(1, full);
      float kmh = v.speedKmh();
      speeds.push_back(kmh);
      if (trial.zeroTo100Seconds == 0 && kmh >= 100) trial.zeroTo100Seconds = f * kFrame;
      trial.topSpeedKmh = std::max(trial.topSpeedKmh, kmh);
      // speeds[0] belongs to frame 1, so at frame 121 the comparison reaches back to index 0;
      // earlier frames have nothing to compare with.
      if (f > kPlateauFrames && kmh - speeds[speeds.size() - 1 - kPlateauFrames] < 0.5f) break;
    }
  }
  {
    TrialWorld w(preset);
    runtime::BulletVehicle& v = w.spawn(car);
    int guard = kMaxFrames;
    while (v.speedKmh() < 100 && --guard > 0) w.frames(1, {.throttle = 1});
    // The car never got to 100 km/h, so the braking distance stays 0.
    if (guard == 0) return trial;
    Vec3 start = v.gameObject().position();
    guard = kMaxFrames;
    while (v.speedKmh() > 0.5f && --guard > 0) w.frames(1, {.throttle = -1});
    Vec3 stop = v.gameObject().position();
    trial.brakingFrom100Metres = (stop - start).length();
  }
  return trial;
}

}  // namespace sp
