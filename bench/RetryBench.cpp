// The frame a retry loads its level in: the city's scene built anew from its
// data, the car spawned on the physics, the map's meshes and collision kept.
#include <benchmark/benchmark.h>

#include "bench/CityDrive.h"

namespace {

void BM_RetryLoadFrame(benchmark::State& state) {
  sp::bench::CityDrive drive;
  for (auto _ : state) {
    state.PauseTiming();
    drive.replay();
    state.ResumeTiming();
    drive.frame();
  }
}
BENCHMARK(BM_RetryLoadFrame)->Unit(benchmark::kMillisecond);

}  // namespace
