// What each view along TimeCity 1's route costs to draw at Low, so the dear
// views of the smooth drive can be found and named: the autopilot drives the
// level from the spawn to the finish twice, every frame drawn as the window
// draws it (the scene, its skid marks and smoke, the HUD) and waited for,
// unpaced; a frame's cost is the cheaper of its two laps, which leaves out
// most of the host's own hitches. The dearest views are printed on stderr
// with where the camera stood and looked, and what the frame drew.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench --benchmark_filter=DriveViews
//
// Counters: dearest_ms, p99_ms, median_ms of the laps' frames; frames (a lap's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/CityDrive.h"
#include "bench/DrawnDrive.h"

namespace {

using sp::bench::CityDrive;
using Clock = std::chrono::steady_clock;

constexpr int kLowQuality = 0;
constexpr int kLaps = 2;
constexpr size_t kLapFrameLimit = 60 * 60;  // the autopilot wins in 26 s
constexpr size_t kSettleFrames = 30;        // the first frames compile and upload
constexpr size_t kDearestShown = 12;

struct DrawnView {
  double ms = 1e9;  // the cheaper lap's
  sp::runtime::CameraView camera;
  sp::runtime::RenderStats stats;
};

// From frame kSettleFrames on.
void printDearest(const std::vector<DrawnView>& views) {
  std::vector<size_t> order(views.size() - kSettleFrames);
  std::iota(order.begin(), order.end(), kSettleFrames);
  size_t shown = std::min(kDearestShown, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                    [&](size_t a, size_t b) { return views[a].ms > views[b].ms; });
  std::fprintf(stderr, "the %zu dearest views (frame, s into the lap, ms, eye, heading):\n", shown);
  for (size_t i = 0; i < shown; ++i) {
    const DrawnView& v = views[order[i]];
    sp::Vec3 d = v.camera.target - v.camera.eye;
    double heading = std::atan2(d.x, d.z) * 180.0 / 3.14159265;
    std::fprintf(stderr,
                 "  %5zu %5.1f s %6.1f ms  eye (%.0f, %.1f, %.0f) heading %4.0f  chunks %d "
                 "triangles %d props %d hidden %d\n",
                 order[i], static_cast<double>(order[i]) / 60.0, v.ms,
                 static_cast<double>(v.camera.eye.x), static_cast<double>(v.camera.eye.y),
                 static_cast<double>(v.camera.eye.z), heading, v.stats.chunks, v.stats.triangles,
                 v.stats.props, v.stats.hiddenTriangles);
  }
}

void BM_DriveViews(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  CityDrive drive;
  sp::bench::DrawnDrive drawn(*window, drive, kLowQuality);
  std::vector<DrawnView> views;
  for (auto _ : state) {
    for (int lap = 0; lap < kLaps; ++lap) {
      if (lap > 0) drive.restart();
      for (size_t f = 0; f < kLapFrameLimit && !drive.levelFinished(); ++f) {
        drive.frame();
        drawn.cueEffects();
        Clock::time_point start = Clock::now();
        drawn.drawScene();
        drawn.drawInterface();
        sp::bench::finishGl();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        window->swap();
        if (f >= views.size()) views.resize(f + 1);
        if (ms < views[f].ms)
          views[f] = {ms, drawn.renderer().camera().view(), drawn.renderer().stats()};
      }
    }
  }
  if (views.size() <= kSettleFrames) {
    state.SkipWithError("the lap ended within its first frames");
    return;
  }
  printDearest(views);
  std::vector<double> ms;
  for (size_t f = kSettleFrames; f < views.size(); ++f) ms.push_back(views[f].ms);
  std::sort(ms.begin(), ms.end());
  state.counters["dearest_ms"] = ms.back();
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["frames"] = static_cast<double>(ms.size());
}
BENCHMARK(BM_DriveViews)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
