// Memory of each map at each quality level: the map's time level 1 driven by
// the autopilot for five seconds (or SKIDPAD_DRIVE_MINUTES) in the window at 1280x720, its scene
// and its screen elements drawn and swapped as the windowed game does, the level's first frame (its
// warm-up) included.
//   peak_rss_mb  the process's peak resident size over the case (Linux's
//                high-water mark, reset when the case starts)
//   rss_mb       resident at the end
//   heap_mb      the allocator's live heap at the end: the map's lists and,
//                on a software renderer, the GL's buffers, textures and scenes
// A process keeps what its earlier cases left (llvmpipe's compiled programs,
// the allocator's free lists): for a case's own figures run it alone, e.g.
//   for m in 0 1 2; do for q in 0 1 2 3; do
//     xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench
//     --benchmark_filter="MapMemory/map:$m/quality:$q/"
//   done; done
// A fresh Mesa shader cache (MESA_SHADER_CACHE_DIR=$(mktemp -d)) adds what
// compiling the programs takes at its peak, as on a first start.
//   SKIDPAD_DRIVE_MINUTES=10 ... ten minutes of the drive, the level won and
//   retried again and again; rss_growth_mb: resident at the end against the
//   end of the first five seconds, flat when nothing piles up.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchWindow.h"
#include "bench/CityDrive.h"
#include "bench/DriveLength.h"
#include "bench/ProcessMemory.h"
#include "platform/runtime/text/TextRasterizer.h"
#include "platform/runtime/ui/UiLayer.h"

namespace {

using sp::bench::CityDrive;

constexpr int kFirstFrames = 5 * 60;

const char* const kMapStates[] = {"TimeCity", "TimeWF", "TimeDA"};
const char* const kMapNames[] = {"City", "Seaport", "Desert"};

void BM_MapMemory(benchmark::State& state) {
  const int driveFrames = sp::bench::driveFrames(kFirstFrames);
  if (driveFrames == 0) {
    state.SkipWithError(sp::bench::kDriveMinutesError);
    return;
  }
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  sp::bench::resetPeakResident();
  auto map = static_cast<size_t>(state.range(0));
  CityDrive drive(kMapStates[map]);
  auto renderer = sp::bench::cityRenderer(*window, drive, static_cast<int>(state.range(1)));
  state.SetLabel(std::string(kMapNames[map]) + " " + renderer->quality().name);
  sp::runtime::TextRasterizer text;
  sp::runtime::UiLayer ui(text);
  sp::runtime::UiDrawList overlay;
  double firstRss = 0;
  for (auto _ : state)
    for (int i = 0; i < driveFrames; ++i) {
      if (drive.levelFinished()) drive.replay();
      drive.frame();
      renderer->drawScene(drive.engine());
      ui.build(drive.engine(), window->width(), window->height(), overlay);
      renderer->drawUi(overlay);
      text.trim();
      window->swap();
      if (i + 1 == kFirstFrames) firstRss = sp::bench::residentMegabytes();
    }
  state.counters["peak_rss_mb"] = sp::bench::peakResidentSinceResetMegabytes();
  state.counters["rss_mb"] = sp::bench::residentMegabytes();
  state.counters["heap_mb"] = sp::bench::liveHeapMegabytes();
  state.counters["rss_growth_mb"] = sp::bench::residentMegabytes() - firstRss;
  if (renderer->lastGlError() != 0) state.SkipWithError("OpenGL error while drawing the map");
}
BENCHMARK(BM_MapMemory)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->ArgNames({"map", "quality"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
