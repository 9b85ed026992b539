// The city on the real physics: free mode starts down the long straight to
// the plaza's ramp, and a run at it flies high enough to earn flight money.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Game.h"
#include "app/PlayTarget.h"
#include "app/runtime/DriveWorld.h"
#include "core/Keys.h"
#include "modes/InGameCarSpawnManager.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(CityFlight, FullThrottleFromTheFreeSpawnFliesOffTheRampAndPays) {
  DriveWorld world(SKIDPAD_DATA_DIR);
  Game game(GameOptions{"", std::nullopt, &world.vehicles()});
  game.start(kFrame);
  game.play(PlayTarget::parse("FreeCity", std::nullopt));
  Engine& engine = game.engine();
  auto frame = [&] {
    world.vehicles().input() = {.throttle = 1};
    engine.frame(kFrame);
    world.update(engine, kFrame);
  };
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
  game.quit();
}

}  // namespace
}  // namespace sp
