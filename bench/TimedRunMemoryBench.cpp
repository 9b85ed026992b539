// Resident memory over a long timed run in the window: a city time trial whose
// clock label changes every frame, its interface built, drawn and swapped as
// the windowed game does, against free roaming where no text changes. Caches
// keyed by text must stay bounded, so the growth between the first and the
// last frame stays near zero in both.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench --benchmark_filter=TimedRunMemory
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "app/PlayTarget.h"
#include "bench/BenchWindow.h"
#include "bench/ProcessMemory.h"
#include "core/Keys.h"
#include "modes/TimeModeManager.h"
#include "platform/runtime/render/UiPainter.h"
#include "platform/runtime/text/TextRasterizer.h"
#include "platform/runtime/ui/UiLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 240;   // past the countdown, every steady texture uploaded
constexpr int kRunFrames = 60 * 60;  // a minute of play

void BM_TimedRunMemory(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  const bool timed = state.range(0) == 1;
  sp::Game game({});
  game.store().setString(sp::keys::TimeTutorialDone, "1");
  game.start(kFrame);
  game.play(sp::PlayTarget::parse(timed ? "TimeCity" : "FreeCity",
                                  timed ? std::optional<std::string>("1") : std::nullopt));
  game.engine().frame(kFrame);
  // A clock that never runs out, so the label changes on every frame of the run.
  if (auto* time = game.engine().FindObjectOfType<sp::TimeModeManager>()) time->startTime = 5000;
  state.SetLabel(timed ? "time trial" : "free roaming");

  sp::runtime::TextRasterizer text;
  sp::runtime::UiLayer ui(text);
  sp::runtime::UiPainter painter;
  sp::runtime::UiDrawList list;
  auto frame = [&] {
    game.engine().frame(kFrame);
    ui.build(game.engine(), window->width(), window->height(), list);
    painter.draw(list, window->width(), window->height());
    window->swap();
    sp::bench::finishGl();
    text.trim();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  double start = sp::bench::residentMegabytes();
  for (auto _ : state)
    for (int i = 0; i < kRunFrames; ++i) frame();
  double end = sp::bench::residentMegabytes();

  state.counters["rss_start_MB"] = start;
  state.counters["rss_end_MB"] = end;
  state.counters["rss_growth_MB"] = end - start;
  state.counters["textures"] = static_cast<double>(painter.cachedTextures());
}
BENCHMARK(BM_TimedRunMemory)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
