// The city on the real physics: free mode starts down the long straight to
// the plaza's ramp, and a run at it flies high enough to earn flight money.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/PlayTarget.h"
#include "app/runtime/PhysicsGame.h"
#include "core/Keys.h"
#include "modes/InGameCarSpawnManager.h"

namespace sp {
namespace {

TEST(CityFlight, FullThrottleFromTheFreeSpawnFliesOffTheRampAndPays) {
  PhysicsGame run(GameOptions{});
  run.game.start(PhysicsGame::kFrameSeconds);
  run.game.play(PlayTarget::parse("FreeCity", std::nullopt));
  Engine& engine = run.game.engine();
  auto frame = [&] { run.frame({.throttle = 1}); };
  frame();
  auto* manager = engine.FindObjectOfType<InGameCarSpawnManager>();
  ASSERT_NE(manager, nullptr);

  const int credit = engine.store().getInt(keys::PlayerCredit);
  float highest = 0;
  bool paid = false;
  for (int f = 0; f < 60 * 25 && !paid; ++f) {
    frame();
    if (GameObject* car = engine.Find("PlayerCar")) highest = std::max(highest, car->position().y);
    paid = engine.store().getInt(keys::PlayerCredit) > credit;
  }
  EXPECT_GT(highest, 10.0f);
  EXPECT_TRUE(paid) << "the flight paid nothing; the car rose to " << highest << " m";
  EXPECT_TRUE(manager->landed);
  run.game.quit();
}

}  // namespace
}  // namespace sp
