// Frames a second of the city at 1280x720 for each quality level: the car at
// the spawn of TimeCity 1 under the chase camera, drawn and swapped as the
// windowed game does, then waited for so software GL counts in full.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench --benchmark_filter=RenderCity
#include <benchmark/benchmark.h>

#include "bench/BenchWindow.h"
#include "bench/CityDrive.h"

namespace {

using sp::bench::CityDrive;

// Enough for the chase camera to settle behind the car and every buffer to be uploaded.
constexpr int kWarmUpFrames = 30;

void BM_RenderCity(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  CityDrive drive;
  auto city = sp::bench::cityRenderer(*window, drive, static_cast<int>(state.range(0)));
  sp::runtime::GameRenderer& renderer = *city;
  state.SetLabel(renderer.quality().name);
  auto draw = [&] {
    renderer.drawScene(drive.engine());
    window->swap();
    sp::bench::finishGl();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) draw();
  for (auto _ : state) draw();
  const sp::runtime::RenderStats& stats = renderer.stats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = stats.triangles;
  state.counters["shadow_triangles"] = stats.shadowTriangles;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["chunks"] = stats.chunks;
  if (renderer.lastGlError() != 0) state.SkipWithError("OpenGL error while drawing the city");
}
BENCHMARK(BM_RenderCity)->DenseRange(0, 3)->ArgName("quality")->UseRealTime()->MinTime(2);

}  // namespace
