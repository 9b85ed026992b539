// The physical world follows the scene from map to map: it keeps one map's
// geometry at a time, each map's car stands on that map's ground, and a map
// whose mesh the window has uploaded and let go is whole again when it comes back.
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
    float ground = map->collision->heightBelow(at.x, at.z, at.y + 1).value_or(-100);
    EXPECT_NEAR(at.y, ground, 1.5f) << state << ": the car is not on the map's ground";
  }
  run.game.quit();
}

TEST(DriveWorld, AMapWhoseMeshWentToTheGlIsBuiltWholeWhenItsSceneComesBack) {
  PhysicsGame run(GameOptions{});
  run.game.start(PhysicsGame::kFrameSeconds);
  Engine& engine = run.game.engine();
  run.game.play(PlayTarget::parse("FreeDA", std::nullopt));
  run.frame({});
  run.world.releaseMapMesh();
  const runtime::CityMap* map = run.world.map();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->mesh.vertices.empty());
  EXPECT_FALSE(map->collision->indices.empty()) << "the car would fall through the sand";
  EXPECT_FALSE(map->roads.empty());

  engine.LoadScene(0);
  run.frame({});
  EXPECT_EQ(run.world.map(), nullptr);
  run.game.play(PlayTarget::parse("FreeDA", std::nullopt));
  run.frame({});
  map = run.world.map();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->mesh.vertices.empty()) << "the window would upload an empty map";
  run.game.quit();
}

}  // namespace
}  // namespace sp
