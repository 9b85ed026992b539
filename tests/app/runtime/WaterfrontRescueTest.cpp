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
  // Near the quay's southern edge, facing the sea; it stands there long
  // enough for the rescue to note the place, then drives off.
  car->setPosition({0, 1.5f, -440});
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
  EXPECT_GT(car->position().z, -480.0f);
  EXPECT_LE(car->position().z, -440.0f);
  run.game.quit();
}

}  // namespace
}  // namespace sp
