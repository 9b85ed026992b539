// The arrow's route through park mode's waypoints and its heading.
#include <gtest/gtest.h>

#include "core/Keys.h"
#include "modes/NavArrowScript.h"

namespace sp {
namespace {

// A map with the car, the bay, the checkpoint and the arrow, in one mode.
struct ArrowScene {
  // Scene building is deferred: the lambda runs inside the first frame, so the pointers below are
  // null until then. It captures this, so an ArrowScene must not be copied or moved.
  explicit ArrowScene(std::string_view mode) {
    store.setString(keys::CurrentGameMode, mode);
    store.setInt(keys::CurrentLevel, 2);
    engine.addScene(1, "City", [this](Engine& e) {
      car = &e.create("PlayerCar");
      bay = &e.create("parkPlace");
      bay->setPosition({500, 0, 500});
      gate = &e.create("checkpoint");
      gate->setPosition({0, 0, 100});
      arrow = &e.create("navArrow").add<NavArrowScript>();
      arrow->car = car;
      arrow->parkPlace = bay;
      arrow->checkpoint = gate;
      // Levels count from 1 and the routes from 0, so level 2 follows the route at index 1.
      arrow->arrPosition[1] = {{0, 0, 200}, {200, 0, 200}, {200, 0, 400}};
    });
    engine.LoadScene(1);
    engine.frame(1.0f / 60);
  }
  // Where the arrow points, in the ground plane: its heading before the tilt.
  Vec3 heading() const {
    // The arrow's rotation is its look direction times a fixed tilt. Multiplying by the tilt's
    // inverse on the right leaves the look alone, which then turns the forward axis.
    Quat look = arrow->gameObject().rotation() * Quat::fromEuler({75, 180, 0}).inverse();
    return look * Vec3{0, 0, 1};
  }
  // Two frames let a target that is switched in the first show in the heading after the second.
  void driveTo(Vec3 p) {
    car->setPosition(p);
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
  }

  // The engine is built from the store, so the store must be declared first.
  Store store;
  Engine engine{store};
  GameObject *car = nullptr, *bay = nullptr, *gate = nullptr;
  NavArrowScript* arrow = nullptr;
};

TEST(NavArrowTest, ParkRouteStepsThroughEachWaypointThenTheBay) {
  ArrowScene s("ParkMode");
  auto& arrow = s.arrow;
  auto heading = [&] { return s.heading(); };
  auto driveTo = [&](Vec3 p) { s.driveTo(p); };
  GameObject* bay = s.bay;
  ASSERT_EQ(arrow->temp.size(), 3u);
  EXPECT_NEAR(heading().z, 1, 1e-3) << "waypoint 0 lies straight ahead";

  // The car is 40 short of waypoint 0 at z 200. From here waypoint 1 lies 200 to the right and 40
  // ahead, a heading of 200 / 204 = 0.98 in x.
  driveTo({0, 0, 160});  // within 50 of waypoint 0
  EXPECT_EQ(arrow->i, 1);
  EXPECT_NEAR(heading().x, 0.98, 0.05) << "waypoint 1 lies to the right";

  // 30 from waypoint 1; the next stop is 20 from waypoint 2, the last one.
  driveTo({200, 0, 170});
  EXPECT_EQ(arrow->i, 2);
  driveTo({200, 0, 380});
  EXPECT_EQ(arrow->targetObject.get(), bay) << "after the last waypoint, the bay";
  driveTo({200, 0, 380});
  EXPECT_EQ(arrow->targetObject.get(), bay) << "the bay stays the target";
}

TEST(NavArrowTest, FollowsTheCarAndALiveTargetButHasNoneInFreeMode) {
  ArrowScene time("TimeMode");
  // The car stands at height 0, so this is the arrow's height above it.
  EXPECT_NEAR(time.arrow->gameObject().position().y, 1.5f, 1e-4);
  time.gate->setPosition({-300, 0, 0});
  time.engine.frame(1.0f / 60);
  EXPECT_NEAR(time.heading().x, -1, 1e-3) << "the moved checkpoint is followed at once";

  ArrowScene free("FreeMode");
  Vec3 before = free.arrow->gameObject().position();
  free.driveTo({40, 0, 40});
  EXPECT_EQ(free.arrow->gameObject().position(), before) << "no target: the arrow stays put";
}

}  // namespace
}  // namespace sp
