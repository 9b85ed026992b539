// A frame of park mode on the real physics as `skidpad --autopilot ParkCity N`
// runs it: the park autopilot, the game's frame (controller, bay triggers,
// grade, clock) and the physics stepper with the parked cars as solid bodies.
//   ParkFrameBetweenFourCars  level 24: four parked cars round the bay;
//   ParkFrameEmptyRow         level 1: no parked car, the same lot.
// A run drives from the spawn until the autopilot has pressed the park button
// and then starts over; the restart is left out of the time.
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "app/PlayTarget.h"
#include "app/runtime/ParkAutopilot.h"
#include "app/runtime/PhysicsGame.h"
#include "core/Keys.h"

namespace {

using sp::ParkAutopilot;
using sp::PhysicsGame;

class ParkDrive {
 public:
  explicit ParkDrive(int level) : run_(sp::GameOptions{}), level_(level) {
    run_.game.store().setString(sp::keys::ParkTutorialDone, "1");
    run_.game.start(PhysicsGame::kFrameSeconds);
    restart();
  }
  ~ParkDrive() { run_.game.quit(); }
  void frame() { run_.frame(pilot_->drive(run_.game.engine())); }
  bool parked() const { return pilot_->pressed(); }
  void restart() {
    run_.game.play(sp::PlayTarget::parse("ParkCity", std::to_string(level_)));
    pilot_.emplace();
    frame();  // the scene loads at the start of this frame
    if (!run_.game.engine().Find("PlayerCar"))
      throw std::runtime_error("ParkCity " + std::to_string(level_) + " did not spawn a car");
  }

 private:
  PhysicsGame run_;
  int level_;
  std::optional<ParkAutopilot> pilot_;
};

void parkFrames(benchmark::State& state, int level) {
  ParkDrive drive(level);
  for (auto _ : state) {
    if (drive.parked()) {
      state.PauseTiming();
      drive.restart();
      state.ResumeTiming();
    }
    drive.frame();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ParkFrameBetweenFourCars(benchmark::State& state) { parkFrames(state, 24); }
BENCHMARK(BM_ParkFrameBetweenFourCars);

void BM_ParkFrameEmptyRow(benchmark::State& state) { parkFrames(state, 1); }
BENCHMARK(BM_ParkFrameEmptyRow);

}  // namespace
