// The cost of one headless frame of a loaded scene: the game's own work per
// frame, with nothing drawn.
#include <benchmark/benchmark.h>

#include "app/Game.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
  sp::Game game({});
  game.start(1.0f / 60);
  for (auto _ : state) game.engine().frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MenuFrame);

}  // namespace
