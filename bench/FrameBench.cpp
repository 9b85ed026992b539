// The cost of one headless frame of a loaded scene: the game's own work per
// frame, with nothing drawn.
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "core/Keys.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_MenuFrame(benchmark::State& state) {
  sp::Game game({});
  game.start(kFrame);
  for (auto _ : state) game.engine().frame(kFrame);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MenuFrame);

// A time-mode level in the city with the scripted car, past its countdown.
void BM_TimeModeCityFrame(benchmark::State& state) {
  sp::Game game({});
  sp::Store& store = game.store();
  store.setString(sp::keys::CurrentGameMode, "TimeMode");
  store.setString(sp::keys::CurrentState, "TimeCity");
  store.setInt(sp::keys::CurrentLevel, 1);
  store.setString(sp::keys::TimeTutorialDone, "1");
  game.start(kFrame);
  game.engine().LoadScene(1);
  for (int i = 0; i < 200; ++i) game.engine().frame(kFrame);
  for (auto _ : state) game.engine().frame(kFrame);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimeModeCityFrame);

}  // namespace
