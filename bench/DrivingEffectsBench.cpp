// The cost of skid marks and smoke at their budget beside the plain driving
// frame: the city at 1280x720 behind the car on TimeCity 1 after a handbrake
// slide, drawn and swapped with glFinish, at Low (0) and High (2); the third
// argument fills the marks and particles to their budget (1) or draws none (0).
// Counters: `fps`, `effect_triangles`, `marks`, `particles`.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench --benchmark_filter=DrivingEffects
// With SKIDPAD_EFFECTS_PNG=FILE the last frame of each run is saved there.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/runtime/CarEffectCues.h"
#include "bench/BenchWindow.h"
#include "bench/CityDrive.h"
#include "platform/runtime/render/DrivingEffects.h"

namespace {

using sp::bench::CityDrive;

// Full throttle down the first straight, then a handbrake turn that slides.
void slide(CityDrive& drive, sp::CarEffectCues& cues, sp::runtime::DrivingEffects& effects) {
  for (int i = 0; i < 150; ++i) {
    bool turning = i >= 90;
    drive.frame({1, turning ? 1.0f : 0.0f, turning && i < 120, false});
    cues.update(drive.engine(), drive.world().vehicles(), drive.world().map(),
                CityDrive::kFrameSeconds, effects);
  }
}

// Every mark and particle the budgets hold, around the car.
void fillToBudget(sp::runtime::DrivingEffects& effects, sp::Vec3 at) {
  std::vector<sp::runtime::EffectWheel> wheels(4);
  for (int step = 0; step < 1000; ++step) {
    for (int w = 0; w < 4; ++w) {
      float angle = static_cast<float>(step) * 0.02f;
      float radius = 6.0f + static_cast<float>(w) * 0.8f;
      wheels[static_cast<size_t>(w)].contact =
          at + sp::Vec3{radius * std::cos(angle), 0, radius * std::sin(angle)};
      wheels[static_cast<size_t>(w)].skid = 0.9f;
    }
    effects.update(1.0f / 120, wheels, 60, std::nullopt);
  }
}

void BM_DrivingEffects(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  CityDrive drive;
  auto city = sp::bench::cityRenderer(*window, drive, static_cast<int>(state.range(0)));
  sp::runtime::GameRenderer& renderer = *city;
  sp::runtime::DrivingEffects effects;
  sp::CarEffectCues cues;
  const bool withEffects = state.range(1) == 1;
  if (withEffects) {
    renderer.setEffects(&effects);
    slide(drive, cues, effects);
    fillToBudget(effects, drive.car().gameObject().position());
  }
  state.SetLabel(std::string(renderer.quality().name) +
                 (withEffects ? " + effects at budget" : " plain"));
  auto draw = [&] {
    renderer.drawScene(drive.engine());
    window->swap();
    sp::bench::finishGl();
  };
  for (int i = 0; i < 10; ++i) draw();
  for (auto _ : state) draw();
  if (const char* png = std::getenv("SKIDPAD_EFFECTS_PNG")) {
    renderer.drawScene(drive.engine());
    window->savePng(png);
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["effect_triangles"] = renderer.stats().effectTriangles;
  state.counters["marks"] = static_cast<double>(effects.marks().size());
  state.counters["particles"] = static_cast<double>(effects.particles().size());
  if (renderer.lastGlError() != 0) state.SkipWithError("OpenGL error while drawing the effects");
}
BENCHMARK(BM_DrivingEffects)
    ->ArgNames({"quality", "effects"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
