// Each garage car's road test on the real physics, on each handling preset:
// BM_CarPerformance/car:N/preset:P with P 0 simulator, 1 semi-arcade, 2 drift.
// Counters: top_kmh, zero_100_s, brake_100_0_m (docs/cars.md holds the table),
// and the car's speed, accel and brake bars beside them. The time is that of
// one whole trial.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/runtime/CarTrial.h"
#include "scenes/CarTemplates.h"

namespace {

const std::vector<sp::CarEntry>& garage() {
  static const std::vector<sp::CarEntry> cars = sp::loadCars(SKIDPAD_DATA_DIR);
  return cars;
}

void BM_CarPerformance(benchmark::State& state) {
  const sp::CarEntry& car = garage().at(static_cast<size_t>(state.range(0)));
  auto preset = static_cast<sp::HandlingPreset>(state.range(1));
  sp::CarFigures f;
  for (auto _ : state) f = sp::driveTrial(preset, car.handling);
  state.SetLabel(car.name);
  state.counters["top_kmh"] = f.topSpeedKmh;
  state.counters["zero_100_s"] = f.zeroToHundredSeconds;
  state.counters["brake_100_0_m"] = f.hundredToZeroMetres;
  state.counters["speed_bar"] = car.handling.speed;
  state.counters["accel_bar"] = car.handling.acceleration;
  state.counters["brake_bar"] = car.handling.brake;
}
BENCHMARK(BM_CarPerformance)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int64_t>(sp::kCarCount) - 1, 1),
                   {0, 1, 2}})
    ->ArgNames({"car", "preset"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
