// A minute of TimeCity 1 in the window at Low, the autopilot driving, its
// skid marks and smoke drawn, vsync off, the game stepped a fixed 1/60 s a
// frame, and the frames paced by the game's frame pacer as where vsync is
// missing (paced:1) or not at all (paced:0, each frame as soon as it is
// drawn): every loop turn's wall time (events, game frame, physics and the
// effects' cues, the scene and the screen elements drawn, pacing, swap), so
// hitches show that an average would hide. The first second is left out:
// shaders compile and buffers fill then. The level is won well inside the
// minute; the drive then goes again from the spawn, its load and countdown
// included, as a player's retry.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench --benchmark_filter=SmoothDrive
//   SKIDPAD_DRIVE_MINUTES=10 ... the same drive for ten minutes, for memory over a long run
//
// The longest turns are printed on stderr with their phases (events, game,
// physics, scene, interface, pace, swap), to say what made them long; on a
// software rasteriser the interface's phase ends once the frame is drawn
// (GameRenderer::drawUi), so a long one is a dear view. pace_ms: the pacer's
// spacing of swaps at the end.
// peak_rss_mb is the process's peak: run this benchmark alone for the game's own.
// rss_growth_mb: resident memory at the end against the end of the first minute.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/CityDrive.h"
#include "bench/DrawnDrive.h"
#include "bench/DriveLength.h"
#include "bench/FrameSplit.h"
#include "bench/ProcessMemory.h"
#include "platform/runtime/window/FramePacer.h"

namespace {

using sp::bench::CityDrive;

constexpr int kMinuteFrames = sp::bench::kDriveFramesPerMinute;
constexpr int kSettleFrames = 60;
constexpr int kLowQuality = 0;
constexpr size_t kWorstShown = 12;

// The value below which `share` of the sorted times lie.
double quantile(const std::vector<double>& sorted, double share) {
  auto i = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1));
  return sorted[i];
}

void BM_SmoothDrive(benchmark::State& state) {
  const bool paced = state.range(0) != 0;
  const int driveFrames = sp::bench::driveFrames(kMinuteFrames);
  if (driveFrames == 0) {
    state.SkipWithError(sp::bench::kDriveMinutesError);
    return;
  }
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  CityDrive drive;
  sp::bench::DrawnDrive drawn(*window, drive, kLowQuality);
  sp::bench::FrameSplit split({"events", "game", "physics", "scene", "interface", "pace", "swap"},
                              static_cast<size_t>(driveFrames));
  double firstMinuteRss = 0;
  int replays = 0;
  using Clock = std::chrono::steady_clock;
  // Paced as the windowed game paces its frames where vsync does not.
  sp::runtime::FramePacer pacer(window->refreshRate());
  for (auto _ : state) {
    for (int i = 0; i < driveFrames; ++i) {
      split.begin();
      window->pollEvents(nullptr);
      if (drive.levelFinished()) {
        drive.replay();
        split.note("retry asked");
        ++replays;
      }
      split.lap();
      drive.gameFrame();
      split.lap();
      drive.physicsFrame();
      drawn.cueEffects();
      split.lap();
      drawn.drawScene();
      split.lap();
      drawn.drawInterface();
      split.lap();
      if (paced) std::this_thread::sleep_for(pacer.wait(Clock::now()));
      split.lap();
      window->swap();
      split.lap();
      if (i + 1 == kMinuteFrames) firstMinuteRss = sp::bench::residentMegabytes();
    }
  }
  split.printWorst(std::cerr, kWorstShown, kSettleFrames);
  const std::vector<double>& frameMs = split.totals();
  std::vector<double> settled(frameMs.begin() + kSettleFrames, frameMs.end());
  std::sort(settled.begin(), settled.end());
  state.counters["median_ms"] = quantile(settled, 0.5);
  state.counters["p99_ms"] = quantile(settled, 0.99);
  state.counters["max_ms"] = settled.back();
  state.counters["first_second_max_ms"] =
      *std::max_element(frameMs.begin(), frameMs.begin() + kSettleFrames);
  state.counters["peak_rss_mb"] = sp::bench::peakResidentMegabytes();
  state.counters["rss_growth_mb"] = sp::bench::residentMegabytes() - firstMinuteRss;
  state.counters["minutes"] = driveFrames / kMinuteFrames;
  state.counters["replays"] = replays;
  state.counters["pace_ms"] =
      paced ? std::chrono::duration<double, std::milli>(pacer.pace()).count() : 0;
}
BENCHMARK(BM_SmoothDrive)
    ->ArgName("paced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
