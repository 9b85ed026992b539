// The garage's feature bars against the real physics: each of the thirty cars
// driven flat out from standstill and braked from 100 km/h on each handling
// preset (CarTrials.h). The figures are counters of one run each:
//   topKmh        the top speed reached
//   zeroTo100s    seconds from standstill to 100 km/h
//   brake100m     metres from 100 km/h to a stop
// docs/benchmarks.md sets them beside real cars. The time per run is the cost
// of the trial itself, not a game figure.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/runtime/CarTrials.h"
#include "scenes/CarTemplates.h"

namespace {

const std::vector<sp::CarTemplate>& templates() {
  static const std::vector<sp::CarTemplate> cars = sp::carTemplates(sp::loadCars(SKIDPAD_DATA_DIR));
  return cars;
}

void BM_CarTrial(benchmark::State& state) {
  const sp::CarTemplate& car = templates()[static_cast<size_t>(state.range(0))];
  auto preset = static_cast<sp::HandlingPreset>(state.range(1));
  sp::CarTrial trial;
  for (auto _ : state) trial = sp::runCarTrial(car, preset);
  state.counters["topKmh"] = trial.topSpeedKmh;
  state.counters["zeroTo100s"] = trial.zeroTo100Seconds;
  state.counters["brake100m"] = trial.brakingFrom100Metres;
  const char* presets[] = {"simulator", "semiarcade", "drift"};
  state.SetLabel(car.name + " " + presets[state.range(1)]);
}

void everyCar(benchmark::internal::Benchmark* b) {
  for (int preset = 0; preset < 3; ++preset)
    for (int car = 0; car < static_cast<int>(sp::kCarCount); ++car) b->Args({car, preset});
}

BENCHMARK(BM_CarTrial)->Apply(everyCar)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
