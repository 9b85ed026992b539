// One frame of drift mode beside one of time mode (BM_TimeModeCityFrame in
// FrameBench.cpp), headless with the scripted car, and one on the real
// physics beside the city's time-mode frame (PhysicsFrameBench.cpp):
//   DriftModeCityFrame      a city drift level past its countdown, the car
//                           sliding and laying skid marks every frame, so the
//                           drift scoring, the banking and the labels all run;
//   DriftArenaFrameWithPhysics  the DriftAutopilot linking slides on the
//                           arena's first level, the game's frame and the
//                           physics stepper, started over every 25 s.
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "app/runtime/DriftAutopilot.h"
#include "app/runtime/HeadlessDrive.h"
#include "app/runtime/PhysicsGame.h"
#include "core/Keys.h"
#include "modes/DriftModeBase.h"
#include "platform/headless/ScriptedVehicle.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void playDrift(sp::Store& store, const char* state, int level) {
  store.setString(sp::keys::CurrentGameMode, "DriftMode");
  store.setString(sp::keys::CurrentState, state);
  store.setInt(sp::keys::CurrentLevel, level);
  store.setString(sp::keys::Drift1TutorialDone, "1");
  store.setString(sp::keys::Drift2TutorialDone, "1");
}

void BM_DriftModeCityFrame(benchmark::State& state) {
  sp::Game game({});
  playDrift(game.store(), "DriftCity", 1);
  game.start(kFrame);
  game.engine().LoadScene(1);
  for (int i = 0; i < 200; ++i) game.engine().frame(kFrame);
  sp::ScriptedVehiclePackage& cars = *game.scriptedVehicles();
  cars.driving.speed = 50;
  sp::GameObject* car = game.engine().Find("PlayerCar");
  auto* vehicle = car ? dynamic_cast<sp::ScriptedVehicle*>(car->get<sp::Vehicle>()) : nullptr;
  int frame = 0;
  for (auto _ : state) {
    // Two seconds of slide, one of grip: the label, the banking and the fly-away in turn.
    cars.driving.drifting = frame++ % 180 < 120;
    if (vehicle && cars.driving.drifting) vehicle->skid(2);
    game.engine().frame(kFrame);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DriftModeCityFrame);

void BM_DriftArenaFrameWithPhysics(benchmark::State& state) {
  constexpr int kRunFrames = 25 * 60;
  auto start = [](sp::PhysicsGame& run) {
    sp::Engine& engine = run.game.engine();
    engine.vehicleSettings().handling = sp::HandlingPreset::Drift;
    playDrift(run.game.store(), "DriftDA", 1);
    engine.LoadScene(3);
    for (int i = 0; i < 200; ++i) run.frame();
  };
  sp::PhysicsGame run(sp::GameOptions{});
  run.game.start(kFrame);
  start(run);
  auto pilot = std::make_unique<sp::DriftAutopilot>();
  int frame = 0;
  for (auto _ : state) {
    if (frame == kRunFrames) {
      state.PauseTiming();
      start(run);
      pilot = std::make_unique<sp::DriftAutopilot>();
      frame = 0;
      state.ResumeTiming();
    }
    run.frame(pilot->drive(run.game.engine()));
    ++frame;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DriftArenaFrameWithPhysics);

}  // namespace
