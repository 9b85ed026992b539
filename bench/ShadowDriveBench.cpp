// The sun's kept shadow square on the move: level 1 of a map's time trial
// driven by its autopilot at 1280x720 from Medium up, each frame's scene
// drawn, swapped and finished. Most frames draw only the cars into the sun's
// map; as the car nears the kept square's edge the next square is drawn a
// strip a frame. Counters: `fps`, `median_ms` and `max_ms` of every frame,
// `strip_median_ms` and `strip_max_ms` of the frames that drew a strip, and
// `strips` of them.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench --benchmark_filter=ShadowsOnTheMove
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/CityDrive.h"

namespace {

using sp::bench::CityDrive;

const char* const kMapStates[] = {"TimeCity", "TimeWF", "TimeDA"};
constexpr int kWarmUpFrames = 60;  // programs compiled, the first square drawn
constexpr int kDriveFrames = 900;  // 15 s of the level

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_ShadowsOnTheMove(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  CityDrive drive(kMapStates[state.range(0)]);
  auto renderer = sp::bench::cityRenderer(*window, drive, static_cast<int>(state.range(1)));
  state.SetLabel(std::string(kMapStates[state.range(0)]) + " " + renderer->quality().name);
  std::vector<double> all, strips;
  for (auto _ : state) {
    drive.restart();
    all.clear();
    strips.clear();
    for (int i = 0; i < kWarmUpFrames + kDriveFrames; ++i) {
      if (drive.levelFinished()) break;
      drive.frame();
      auto start = std::chrono::steady_clock::now();
      renderer->drawScene(drive.engine());
      window->swap();
      sp::bench::finishGl();
      double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (i < kWarmUpFrames) continue;
      all.push_back(ms);
      if (renderer->stats().shadowStrips > 0) strips.push_back(ms);
    }
  }
  double total = 0;
  for (double ms : all) total += ms;
  state.counters["fps"] = all.empty() ? 0 : 1000.0 * static_cast<double>(all.size()) / total;
  state.counters["median_ms"] = median(all);
  state.counters["max_ms"] = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
  state.counters["strip_median_ms"] = median(strips);
  state.counters["strip_max_ms"] =
      strips.empty() ? 0 : *std::max_element(strips.begin(), strips.end());
  state.counters["strips"] = static_cast<double>(strips.size());
}
BENCHMARK(BM_ShadowsOnTheMove)
    ->ArgsProduct({{0, 1, 2}, {1, 2, 3}})
    ->ArgNames({"map", "quality"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
