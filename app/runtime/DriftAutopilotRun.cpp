/*
 * Lets the pilot drive one drift level to its end, then prints a line with the result. Each frame
 * asks the pilot for an input and feeds it to the game; the drift mode is looked up after the
 * frame and again on later ones until it turns up. The score is read once the game has run on for
 * a while without input.
 */
#include "app/runtime/DriftAutopilotRun.h"

#include <cstdio>
#include <iostream>

#include "app/runtime/DriftAutopilot.h"
#include "app/runtime/HeadlessDrive.h"
#include "app/runtime/PhysicsGame.h"
#include "modes/DriftModeManager.h"
#include "platform/Vehicle.h"

namespace sp {
namespace {

// Longer than any drift level's clock.
constexpr int kDriftFrameLimit = 60 * 60 * 10;
// After the run ends: time for a last banking and the tally to finish.
constexpr int kRestFrames = 60 * 4;

void trace(Engine& engine, const DriftModeBase& drift, int frame) {
  GameObject* car = engine.Find("PlayerCar");
  const Vehicle* v = car ? car->get<Vehicle>() : nullptr;
  if (!v) return;
  Vec3 p = car->position();
  std::printf("%6.1f s  car %7.1f %5.1f %7.1f  %5.1f km/h  %s  banked %d  clock %.1f\n",
              frame * PhysicsGame::kFrameSeconds, p.x, p.y, p.z, v->speedKmh(),
              v->isDrifting() ? "drift" : "grip ", drift.totalDriftPoint, drift.startTime);
}

}  // namespace

// The caller must have set c.autopilot. The result is 0 for a win with at least one star and 1
// otherwise, also when no drift mode appeared.
int runDriftAutopilot(const CommandLine& c) {
  const PlayTarget& target = *c.autopilot;
  PhysicsGame run(GameOptions{c.dataDir, c.savePath});
  Engine& engine = run.game.engine();
  engine.echoLog = c.verbose;
  DriftAutopilot pilot;
  run.game.start(PhysicsGame::kFrameSeconds);
  run.game.play(target);
  Ref<DriftModeBase> found;
  DriftModeBase* drift = nullptr;
  int frame = 0, drivingFrames = 0;
  for (; frame < kDriftFrameLimit; ++frame) {
    if (!drift || !drift->gameStarted) closeTutorials(engine);
    run.frame(pilot.drive(engine));
    if (!found) found = engine.FindObjectOfType<DriftModeBase>();
    drift = found.get();
    // Counts just the frames between start and finish, so the printed driving time leaves out the
    // wait before the start.
    if (drift && drift->gameStarted && !drift->levelFinished) ++drivingFrames;
    if (drift && drift->levelFinished) break;
    if (c.verbose && drift && frame % 30 == 0) trace(engine, *drift, frame);
  }
  if (!drift) {
    std::cerr << "skidpad: drift mode did not start on " << target.state << "\n";
    run.game.quit();
    return 1;
  }
  // Points and panel are read after these frames, so a drift banked late still counts.
  for (int f = 0; f < kRestFrames; ++f) run.frame(runtime::VehicleInput{});

  int level = drift->currentLevel;
  bool city = dynamic_cast<DriftModeManager*>(drift) != nullptr;
  int bronze = drift->bronze(), silver = drift->silver(), gold = drift->gold();
  GameObject* panel = drift->driftNextLevelPanel.get();
  // The panel decides the win, not the points; without one the level counts as lost.
  bool won = panel && panel->activeSelf();
  int points = drift->totalDriftPoint;
  // Each mark reached adds a star: 500 points against 300, 450 and 600 give 2.
  int stars = won ? (points >= bronze) + (points >= silver) + (points >= gold) : 0;
  char line[256];
  std::snprintf(line, sizeof line,
                "%s %d: %s after %.1f s of driving, %d points (bronze %d, silver %d, gold %d): "
                "%d star%s, margin %d\n",
                target.state.c_str(), level, won ? (city ? "won" : "passed") : "lost",
                drivingFrames * PhysicsGame::kFrameSeconds, points, bronze, silver, gold, stars,
                stars == 1 ? "" : "s", points - bronze);
  std::cout << line;
  run.game.quit();
  return won && stars >= 1 ? 0 : 1;
}

}  // namespace sp
