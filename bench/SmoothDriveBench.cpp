// A minute of TimeCity 1 in the window at Low, the autopilot driving, vsync
// off (the frame pacer keeps time, as it does in the game where vsync is
// missing) and the game stepped a fixed 1/60 s a frame: every loop turn's wall
// time (events, game frame, physics, drawing, pacing, swap), so hitches show
// that an average would hide. The first second is left out: shaders compile and
// buffers fill then. The level is won well inside the minute; the drive then
// goes again from the spawn, its load and countdown included, as a player's retry.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench --benchmark_filter=SmoothDrive
//
// peak_rss_mb is the process's peak: run this benchmark alone for the game's own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/CityDrive.h"
#include "platform/runtime/window/FramePacer.h"

namespace {

using sp::bench::CityDrive;

constexpr int kDriveFrames = 60 * 60;
constexpr int kSettleFrames = 60;
constexpr int kLowQuality = 0;

double peakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // Linux counts kilobytes
}

// The value below which `share` of the sorted times lie.
double quantile(const std::vector<double>& sorted, double share) {
  auto i = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1));
  return sorted[i];
}

void BM_SmoothDrive(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  CityDrive drive;
  auto city = sp::bench::cityRenderer(*window, drive, kLowQuality);
  sp::runtime::GameRenderer& renderer = *city;
  std::vector<double> frameMs;
  frameMs.reserve(kDriveFrames);
  int replays = 0;
  using Clock = std::chrono::steady_clock;
  // Paced as the windowed game paces its frames where vsync does not.
  sp::runtime::FramePacer pacer(window->refreshRate());
  for (auto _ : state) {
    for (int i = 0; i < kDriveFrames; ++i) {
      Clock::time_point start = Clock::now();
      window->pollEvents(nullptr);
      if (drive.levelFinished()) {
        drive.replay();
        ++replays;
      }
      drive.frame();
      renderer.drawScene(drive.engine());
      std::this_thread::sleep_for(pacer.wait(Clock::now()));
      window->swap();
      frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  std::vector<double> settled(frameMs.begin() + kSettleFrames, frameMs.end());
  std::sort(settled.begin(), settled.end());
  state.counters["median_ms"] = quantile(settled, 0.5);
  state.counters["p99_ms"] = quantile(settled, 0.99);
  state.counters["max_ms"] = settled.back();
  state.counters["first_second_max_ms"] =
      *std::max_element(frameMs.begin(), frameMs.begin() + kSettleFrames);
  state.counters["peak_rss_mb"] = peakRssMegabytes();
  state.counters["replays"] = replays;
}
BENCHMARK(BM_SmoothDrive)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
