// A drawn frame of the menu at 1280x720, as the window runs it: the game's
// step, the showroom with the garage's 3D car on its turntable, the garage
// screen's elements over it, the swap and a wait for the GL to finish. The
// argument is the quality level (0 Low, which llvmpipe starts at, to 3 Ultra).
//
//   xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench --benchmark_filter=MenuGarageFrame
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "bench/BenchWindow.h"
#include "platform/Bindings.h"
#include "platform/runtime/render/GameRenderer.h"
#include "platform/runtime/ui/UiLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Enough for every mesh, picture and text of the garage to be built and uploaded.
constexpr int kWarmUpFrames = 30;

void BM_MenuGarageFrame(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  sp::runtime::GameRenderer renderer(*window);
  sp::Game game({});
  game.engine().setQualityLevel(static_cast<int>(state.range(0)));
  renderer.setQuality(game.engine().qualityLevel());
  game.start(kFrame);
  sp::GameObject* tab = game.engine().Find("garageTab");
  if (!tab || !sp::click(*tab->get<sp::Button>())) {
    state.SkipWithError("the menu has no garage tab to press");
    return;
  }
  sp::runtime::TextRasterizer text;
  sp::runtime::UiLayer ui(text);
  sp::runtime::UiDrawList overlay;
  auto frame = [&] {
    game.engine().frame(kFrame);
    renderer.drawScene(game.engine());
    ui.build(game.engine(), window->width(), window->height(), overlay);
    renderer.drawUi(overlay);
    text.trim();
    window->swap();
    sp::bench::finishGl();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  for (auto _ : state) frame();
  state.SetLabel(renderer.quality().name);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = renderer.stats().triangles;
  if (renderer.lastGlError() != 0) state.SkipWithError("OpenGL error while drawing the menu");
}
BENCHMARK(BM_MenuGarageFrame)
    ->DenseRange(0, 3)
    ->ArgName("quality")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
