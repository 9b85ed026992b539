// The interface's share of a frame: the draw list of a time-mode level's HUD
// (clock, money, pause button), every text already in the cache as it is on
// every frame where no number changed. The window size is the argument.
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "app/PlayTarget.h"
#include "core/Keys.h"
#include "platform/runtime/ui/UiLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_UiBuildHud(benchmark::State& state) {
  sp::Game game({});
  game.store().setString(sp::keys::TimeTutorialDone, "1");
  game.start(kFrame);
  game.play(sp::PlayTarget::parse("TimeCity", "1"));
  for (int i = 0; i < 200; ++i) game.engine().frame(kFrame);
  sp::runtime::TextRasterizer text;
  sp::runtime::UiLayer ui(text);
  sp::runtime::UiDrawList list;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  ui.build(game.engine(), width, height, list);
  for (auto _ : state) {
    ui.build(game.engine(), width, height, list);
    text.trim();
    benchmark::DoNotOptimize(list.quads.data());
  }
  state.counters["quads"] = static_cast<double>(list.quads.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiBuildHud)->Args({1280, 720})->Args({1920, 1080});

}  // namespace
