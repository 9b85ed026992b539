// The physical world follows the scene from map to map: it keeps one map's
// geometry at a time, and each map's car stands on that map's ground.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayTarget.h"
#include "app/runtime/PhysicsGame.h"

namespace sp {
namespace {

TEST(DriveWorld, EachMapOfASessionCollidesWithItsOwnGroundAfterTheOthers) {
  PhysicsGame run(GameOptions{});
  run.game.start(PhysicsGame::kFrameSeconds);
  Engine& engine = run.game.engine();
  for (const char* state : {"FreeCity", "FreeDA", "FreeWF", "FreeCity"}) {
    run.game.play(PlayTarget::parse(state, std::nullopt));
    for (int f = 0; f < 90; ++f) run.frame({});
    const runtime::CityMap* map = run.world.map();
    ASSERT_NE(map, nullptr) << state;
    EXPECT_EQ(map, run.world.mapOf(engine.activeScene().index))
        << state << ": the loaded map is built again";
    GameObject* car = engine.Find("PlayerCar");
    ASSERT_NE(car, nullptr) << state;
    Vec3 at = car->position();
    float ground = map->collision.heightBelow(at.x, at.z, at.y + 1).value_or(-100);
    EXPECT_NEAR(at.y, ground, 1.5f) << state << ": the car is not on the map's ground";
  }
  run.game.quit();
}

}  // namespace
}  // namespace sp
