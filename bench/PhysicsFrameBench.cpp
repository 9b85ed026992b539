// A frame of the city with the real physics against Bullet stepping the same
// car through the same inputs on the same map with nothing of the game around
// it. Three figures, so the gap can be placed:
//   CityFrameWithPhysics  the autopilot, the game's frame, the physics stepper;
//   CityFrameReplayed     the same without the autopilot: its inputs replayed;
//   CityBareBulletStep    the world's fixed steps alone, fed the same inputs.
// The replays follow the autopilot's path exactly: the physics is deterministic.
//
// All three drive the first kRunSeconds of TimeCity 1 from the spawn and then
// start over, so a car that ends up against a wall does not skew the figure.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/CityDrive.h"

namespace {

using sp::bench::CityDrive;
using sp::runtime::VehicleInput;

constexpr int kRunSeconds = 20;
constexpr int kRunFrames = kRunSeconds * 60;

// One call of `step(frame)` an iteration, `frame` counting the run's frames
// from the spawn; the restart between runs is left out of the time.
template <class Step>
void driveRuns(benchmark::State& state, CityDrive& drive, Step step) {
  int frame = 0;
  for (auto _ : state) {
    if (frame == kRunFrames) {
      state.PauseTiming();
      drive.restart();
      frame = 0;
      state.ResumeTiming();
    }
    step(frame++);
  }
  state.SetItemsProcessed(state.iterations());
}

// What the autopilot asks for over the first run; the drive is back at the spawn after.
std::vector<VehicleInput> recordRun(CityDrive& drive) {
  std::vector<VehicleInput> inputs;
  for (int i = 0; i < kRunFrames; ++i) {
    drive.frame();
    inputs.push_back(drive.world().vehicles().input());
  }
  drive.restart();
  return inputs;
}

void BM_CityFrameWithPhysics(benchmark::State& state) {
  CityDrive drive;
  driveRuns(state, drive, [&](int) { drive.frame(); });
}
BENCHMARK(BM_CityFrameWithPhysics);

void BM_CityFrameReplayed(benchmark::State& state) {
  CityDrive drive;
  std::vector<VehicleInput> inputs = recordRun(drive);
  driveRuns(state, drive, [&](int frame) { drive.frame(inputs[frame]); });
}
BENCHMARK(BM_CityFrameReplayed);

// beforeStep only clears the car's per-frame event lists, which would grow otherwise.
void BM_CityBareBulletStep(benchmark::State& state) {
  CityDrive drive;
  std::vector<VehicleInput> inputs = recordRun(drive);
  driveRuns(state, drive, [&](int frame) {
    sp::runtime::BulletVehicle& car = drive.car();
    car.setInput(inputs[frame]);
    car.beforeStep();
    drive.world().physics().step(CityDrive::kFrameSeconds);
  });
}
BENCHMARK(BM_CityBareBulletStep);

}  // namespace
