/*
 * Runs the game at a fixed time step without a window and prints the outcome. runHeadlessPhysics
 * only steps frames and reports where the car is, while runAutopilot hands park and drift levels
 * to their own runners and drives time levels itself. There the pilot's input goes into each
 * frame, and the level's manager is read after it to count driving time, report checkpoints and
 * notice the finish. The exit code comes from the win and the stars.
 */
#include "app/runtime/HeadlessDrive.h"

#include <cstdio>
#include <iostream>

#include "app/runtime/Autopilot.h"
#include "app/runtime/DriftAutopilotRun.h"
#include "app/runtime/ParkAutopilot.h"
#include "app/runtime/PhysicsGame.h"
#include "modes/TimeModeManager.h"
#include "platform/Bindings.h"
#include "platform/Vehicle.h"

namespace sp {
namespace {

constexpr int kDefaultFrames = 600;
// Longer than any level's clock can run with every bonus.
constexpr int kAutopilotFrameLimit = 60 * 60 * 15;

// Once a second with --verbose: where the car is and what it drives at.
void trace(Engine& engine, const TimeModeManager& time, int frame) {
  GameObject* car = engine.Find("PlayerCar");
  const Vehicle* v = car ? car->get<Vehicle>() : nullptr;
  if (!v) return;
  Vec3 p = car->position();
  std::printf("%6.1f s  car %7.1f %5.1f %7.1f  %5.1f km/h  checkpoint %d of %zu  clock %.1f\n",
              frame * PhysicsGame::kFrameSeconds, p.x, p.y, p.z, v->speedKmh(),
              time.currentCheckpoint + 1, time.currentLocations.size(), time.startTime);
}

// Levels count from 1, so level 1 reads list[0]. Level 0 becomes the largest size_t, fails the
// bounds test like a level past the end, and gives 0.
float threshold(const std::vector<float>& list, int level) {
  auto i = static_cast<size_t>(level - 1);
  return i < list.size() ? list[i] : 0;
}

}  // namespace

// Visits the whole object tree, so callers stop calling it once play is under way. Buttons that
// are inactive, themselves or through a parent, are not clicked.
void closeTutorials(Engine& engine) {
  engine.walk([](GameObject& o) {
    if (o.name() != "closeTutorial" || !o.activeInHierarchy()) return;
    if (Button* close = o.get<Button>()) click(*close);
  });
}

int runHeadlessPhysics(const CommandLine& c) {
  PhysicsGame run(GameOptions{c.dataDir, c.savePath});
  run.game.engine().echoLog = c.verbose;
  run.game.start(PhysicsGame::kFrameSeconds);
  if (c.play) run.game.play(*c.play);
  int frames = c.frames.value_or(kDefaultFrames);
  // The loop ends early if the game itself asks to quit.
  for (int i = 0; i < frames && !run.game.engine().quitRequested(); ++i) run.frame();
  Engine& engine = run.game.engine();
  std::cout << "skidpad: " << frames << " frames of " << engine.activeScene().name;
  if (GameObject* car = engine.Find("PlayerCar")) {
    Vec3 p = car->position();
    char where[128];
    std::snprintf(where, sizeof where, "; the car at %.2f %.2f %.2f, %.1f km/h", p.x, p.y, p.z,
                  car->get<Vehicle>() ? car->get<Vehicle>()->speedKmh() : 0.0f);
    std::cout << where;
  }
  std::cout << "\n";
  run.game.quit();
  return 0;
}

int runAutopilot(const CommandLine& c) {
  // The caller must have set the autopilot target, as it is dereferenced unchecked. Park and drift
  // are sent on before a game is built here, because runParkAutopilot makes its own.
  const PlayTarget& target = *c.autopilot;
  if (target.mode == "ParkMode") return runParkAutopilot(c);
  if (target.mode == "DriftMode") return runDriftAutopilot(c);
  if (target.mode != "TimeMode")
    throw CommandLineError(
        "the autopilot drives time, park and drift mode (TimeCity, TimeWF, TimeDA, ParkCity, "
        "DriftCity, DriftWF, DriftDA)");
  PhysicsGame run(GameOptions{c.dataDir, c.savePath});
  run.game.engine().echoLog = c.verbose;
  Autopilot pilot;
  run.game.start(PhysicsGame::kFrameSeconds);
  run.game.play(target);
  Engine& engine = run.game.engine();
  Ref<TimeModeManager> found;  // kept: searching the tree each frame would outweigh the drive
  TimeModeManager* time = nullptr;
  int frame = 0, drivingFrames = 0, passed = 0;
  for (; frame < kAutopilotFrameLimit; ++frame) {
    // Until the level reports that it has started, a tutorial may be holding it, so the close
    // button is looked for before every frame.
    if (!time || !time->gameStarted) closeTutorials(engine);
    run.frame(pilot.drive(engine));
    if (!found) found = engine.FindObjectOfType<TimeModeManager>();
    time = found.get();
    // Time before the start and after the finish is left out: 90 counted frames are 1.5 s of
    // driving.
    if (time && time->gameStarted && !time->levelFinished) ++drivingFrames;
    // A loop, so that no checkpoint goes unreported if several are passed in one frame: a step
    // from 2 to 4 prints checkpoints 3 and 4.
    for (; time && c.verbose && passed < time->currentCheckpoint; ++passed) {
      GameObject* car = engine.Find("PlayerCar");
      Vec3 p = car ? car->position() : Vec3{};
      std::printf("checkpoint %d passed after %.2f s at %.1f %.1f\n", passed + 1,
                  drivingFrames * PhysicsGame::kFrameSeconds, p.x, p.z);
    }
    if (time && time->levelFinished) break;
    if (c.verbose && time && frame % 60 == 0) trace(engine, *time, frame);
  }
  // No manager was found within the frame limit, so there is no level to judge.
  if (!time) {
    std::cerr << "skidpad: time mode did not start on " << target.state << "\n";
    run.game.quit();
    return 1;
  }
  int level = time->currentLevel;
  float gold = threshold(time->goldTimes, level), silver = threshold(time->silverTimes, level),
        bronze = threshold(time->bronzeTimes, level);
  bool won = time->levelWin;
  // The finish time counts only for a win. Each mark reached adds one star: 12 s left against
  // bronze 5, silver 10 and gold 20 gives two stars and a margin of 7 s.
  float left = won ? time->finishTime : 0;
  int stars = won ? (left >= bronze) + (left >= silver) + (left >= gold) : 0;
  char line[256];
  std::snprintf(line, sizeof line,
                "%s %d: %s after %.1f s of driving, %.1f s left (bronze %.1f, silver %.1f, gold "
                "%.1f): %d star%s, margin %.1f s\n",
                target.state.c_str(), level, won ? "won" : "lost",
                drivingFrames * PhysicsGame::kFrameSeconds, left, bronze, silver, gold, stars,
                stars == 1 ? "" : "s", left - bronze);
  std::cout << line;
  run.game.quit();
  // A win with less time left than bronze earns no star and still exits with 1.
  return won && stars >= 1 ? 0 : 1;
}

}  // namespace sp
