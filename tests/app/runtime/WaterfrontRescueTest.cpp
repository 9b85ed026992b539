// The waterfront on the real physics: a car driven off the quay sinks into
// the sea, and the in-game manager's rescue puts a fresh car back where it
// last stood level on the quay.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/PlayTarget.h"
#include "app/runtime/PhysicsGame.h"

namespace sp {
namespace {

TEST(WaterfrontRescue, ACarThatDrivesIntoTheSeaIsBroughtBackOntoTheQuay) {
  PhysicsGame run(GameOptions{});
  run.game.start(PhysicsGame::kFrameSeconds);
  run.game.play(PlayTarget::parse("FreeWF", std::nullopt));
  Engine& engine = run.game.engine();
  auto frame = [&](float throttle) { run.frame({.throttle = throttle}); };
  frame(0);
  GameObject* car = engine.Find("PlayerCar");
  ASSERT_NE(car, nullptr);
  // On the quayside near its edge, between two bollards, facing the sea; it
  // stands there long enough for the rescue to note the place, then drives off.
  car->setPosition({5, 1.5f, -185});
  car->setRotation(Quat::fromEuler({0, 180, 0}));
  for (int f = 0; f < 60 * 3; ++f) frame(0);

  float lowest = 0;
  for (int f = 0; f < 60 * 10; ++f) {
    frame(1);
    if (GameObject* now = engine.Find("PlayerCar")) lowest = std::min(lowest, now->position().y);
    if (lowest < -10) break;
  }
  EXPECT_LT(lowest, -10) << "the car never left the quay";
  for (int f = 0; f < 60; ++f) frame(0);
  car = engine.Find("PlayerCar");
  ASSERT_NE(car, nullptr);
  EXPECT_GT(car->position().y, 0.5f) << "not back on the quay";
  // The last place it stood level: on its way from where it waited to the edge.
  EXPECT_GT(car->position().z, -200.0f);
  EXPECT_LE(car->position().z, -185.0f);
  run.game.quit();
}

}  // namespace
}  // namespace sp
