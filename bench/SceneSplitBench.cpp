// What flushing the scene to the driver once within the frame buys on a
// software rasteriser (SceneFlushes.h), on each map and level: the RenderMap
// view drawn whole and split in turns, ten frames each, in one process, so
// the host's speed, which moves by a third between runs here, moves both
// alike. whole_ms and split_ms are the medians of each one's frames (drawn,
// swapped and waited for), gain_pct what the split saves of the whole.
//
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench
//   --benchmark_filter=SceneSplit
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/CityDrive.h"
#include "platform/runtime/render/SceneFlushes.h"

namespace {

using sp::runtime::SceneFlushes;

constexpr int kWarmUpFrames = 30;
constexpr int kTurnFrames = 10;
const char* const kMapStates[] = {"TimeCity", "TimeWF", "TimeDA"};
const char* const kMapNames[] = {"City", "Seaport", "Desert"};

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_SceneSplit(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  auto map = static_cast<size_t>(state.range(0));
  sp::bench::CityDrive drive(kMapStates[map]);
  auto renderer = sp::bench::cityRenderer(*window, drive, static_cast<int>(state.range(1)));
  state.SetLabel(std::string(kMapNames[map]) + " " + renderer->quality().name);
  auto frameMs = [&] {
    auto start = std::chrono::steady_clock::now();
    renderer->drawScene(drive.engine());
    window->swap();
    sp::bench::finishGl();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frameMs();
  std::vector<double> whole, split;
  bool splitFirst = false;
  auto turn = [&](SceneFlushes flushes, std::vector<double>& times) {
    renderer->setSceneFlushes(flushes);
    for (int i = 0; i < kTurnFrames; ++i) times.push_back(frameMs());
  };
  for (auto _ : state) {
    // Each goes first every other time: neither always follows the other.
    if (splitFirst) turn(SceneFlushes::afterPavedGround(), split);
    turn(SceneFlushes::none(), whole);
    if (!splitFirst) turn(SceneFlushes::afterPavedGround(), split);
    splitFirst = !splitFirst;
  }
  double wholeMs = median(whole), splitMs = median(split);
  state.counters["whole_ms"] = wholeMs;
  state.counters["split_ms"] = splitMs;
  state.counters["gain_pct"] = 100 * (wholeMs - splitMs) / wholeMs;
  if (renderer->lastGlError() != 0) state.SkipWithError("OpenGL error while drawing the map");
}
BENCHMARK(BM_SceneSplit)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->ArgNames({"map", "quality"})
    ->Iterations(40)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
