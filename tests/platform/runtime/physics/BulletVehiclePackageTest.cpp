// Spawning the player's car, keeping its object and its body together, and
// letting it go cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/runtime/physics/BulletVehiclePackage.h"
#include "tests/platform/runtime/physics/PhysicsTestKit.h"

namespace sp::runtime {
namespace {

using testkit::Drive;
using testkit::throttle;

TEST(BulletVehiclePackage, SpawnsTheTemplateAsThePlayersCar) {
  Drive d;
  // The Drive constructor has already handed its package to the engine.
  EXPECT_EQ(d.engine.vehicles(), &d.cars);
  EXPECT_EQ(d.cars.cameraMode(), CameraMode::ThirdPersonChase);
  GameObject& root =
      d.cars.spawnPlayerCar(d.engine, testkit::testCar(), {5, 0, 10}, Quat::fromEuler({0, 90, 0}));
  EXPECT_EQ(d.engine.Find("PlayerCar"), &root);
  EXPECT_EQ(root.tag, "Player");
  EXPECT_EQ(root.children().size(), 5u);  // the prefab's own tree, untouched
  ASSERT_NE(root.get<Vehicle>(), nullptr);
  EXPECT_EQ(root.get<Vehicle>(), d.cars.playerCar());
  EXPECT_TRUE(d.car().controllable());

  // The car was spawned through the package directly, without the settling frames of Drive::spawn,
  // so this second also lets the springs come to rest.
  d.seconds(1, throttle(0));
  EXPECT_TRUE(d.car().inWorld());
  EXPECT_NEAR(root.position().x, 5, 0.01f);
  EXPECT_NEAR(root.position().y, 0, 0.02f);  // settled on its springs, the root on the road
  EXPECT_NEAR(root.position().z, 10, 0.01f);
  EXPECT_LT(d.car().speedKmh(), 0.05f);
  d.seconds(1, throttle(1));
  EXPECT_GT(root.position().x, 6);  // a 90° turned car drives towards +X

  d.cars.setCameraMode(CameraMode::TopDown);
  EXPECT_EQ(d.cars.cameraMode(), CameraMode::TopDown);
}

TEST(BulletVehiclePackage, RefusesATemplateWithABrokenBar) {
  Drive d;
  CarHandling broken;
  // A NaN makes every ordered comparison false, so a check written as "below the minimum or above
  // the maximum" would let it through.
  broken.brake = std::numeric_limits<float>::quiet_NaN();
  try {
    d.cars.spawnPlayerCar(d.engine, testkit::testCar(broken), {}, {});
    // Reached only when nothing was thrown; without it an accepted template would pass the test
    // unnoticed.
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'Test Coupe'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("'brake'"), std::string::npos) << e.what();
  }
  // The template's build function creates objects in the engine, so a refusal must leave none of
  // them behind.
  EXPECT_EQ(d.engine.roots().size(), 0u);
}

TEST(BulletVehiclePackage, GameCodeMovingTheCarTeleportsItsBody) {
  Drive d;
  d.spawn();
  d.seconds(4, throttle(1, 0.3f));
  ASSERT_GT(d.car().speedKmh(), 50);
  // Only the object is moved here; the frame below gives the physics its chance to notice and
  // carry the body along. The car was doing over 50 km/h, so the speed check also proves that the
  // old motion is dropped.
  d.root().setPosition({-50, 0, 300});
  d.root().setRotation(Quat::fromEuler({0, 180, 0}));
  d.frames(1, throttle(0));
  EXPECT_LT(d.car().speedKmh(), 1);
  EXPECT_NEAR(d.root().position().x, -50, 0.05f);
  EXPECT_NEAR(d.root().position().z, 300, 0.05f);
  // The drawn pose is blended from two steps, so both must hold the new place. If one still held
  // the old one, z would fall short of 300.
  Pose drawn = d.car().renderPose();  // no blur from the old place
  EXPECT_NEAR(drawn.position.z, 300, 0.05f);
  d.seconds(2, throttle(1));
  EXPECT_LT(d.root().position().z, 290);  // turned round: forwards is -Z now
}

TEST(BulletVehiclePackage, RenderPoseLiesBetweenTheLastTwoSteps) {
  Drive d;
  d.spawn();
  d.seconds(2, throttle(1));
  float before = d.root().position().z;
  // One whole step runs and half a step stays over, hence the interpolation of 0.5. Drive::frames
  // can't be used because its frame length is fixed.
  float frame = PhysicsWorld::kStepSeconds * 1.5f;  // leaves half a step over
  d.engine.frame(frame);
  d.physics.update(d.engine, frame);
  float now = d.root().position().z;
  EXPECT_NEAR(d.world.interpolation(), 0.5f, 1e-3f);
  float drawn = d.car().renderPose().position.z;
  EXPECT_GT(drawn, before);
  EXPECT_LT(drawn, now);
}

TEST(BulletVehiclePackage, HiddenCarsLeaveTheWorldAndComeBack) {
  Drive d;
  // Taken before the spawn because the road is already in the world, so the car shows as one more.
  int surfaces = d.world.collisionObjectCount();
  d.spawn();
  EXPECT_EQ(d.world.collisionObjectCount(), surfaces + 1);
  d.root().SetActive(false);
  d.frames(1, throttle(1));
  EXPECT_FALSE(d.car().inWorld());
  EXPECT_EQ(d.world.collisionObjectCount(), surfaces);
  d.root().SetActive(true);
  d.seconds(1, throttle(1));
  EXPECT_TRUE(d.car().inWorld());
  EXPECT_GT(d.car().speedKmh(), 10);
}

TEST(BulletVehiclePackage, DestroyedCarsLeaveNothingBehind) {
  Drive d;
  int surfaces = d.world.collisionObjectCount();
  d.spawn();
  d.seconds(1, throttle(1));
  d.engine.Destroy(d.root());
  d.frames(1, throttle(1));
  // Asked through the package, since d.car() dereferences this pointer and d.root() goes through
  // d.car().
  EXPECT_EQ(d.cars.playerCar(), nullptr);
  EXPECT_EQ(d.world.collisionObjectCount(), surfaces);
  EXPECT_TRUE(d.world.vehicles().empty());
}

TEST(BulletVehiclePackage, EitherMayGoFirstTheWorldOrTheCar) {
  // Put together by hand because a Drive would tear down its world and engine in one go, with no
  // moment between to look at the car.
  Store store;
  Engine engine(store);
  {
    // At the closing brace the stepper goes first, then the package, then the world, while the
    // engine outside the block keeps the car's object.
    auto world = std::make_unique<PhysicsWorld>();
    BulletVehiclePackage cars(*world);
    PhysicsStepper physics(*world, cars);
    cars.spawnPlayerCar(engine, testkit::testCar(), {}, {});
    physics.update(engine, 1 / 60.0f);
    ASSERT_TRUE(cars.playerCar()->inWorld());
  }  // the world goes while the car's object lives on
  GameObject* car = engine.Find("PlayerCar");
  ASSERT_NE(car, nullptr);
  // The car must know that its world is gone, because destroying it below may no longer reach into
  // that world.
  EXPECT_FALSE(car->get<BulletVehicle>()->inWorld());
  engine.Destroy(*car);
  engine.frame(1 / 60.0f);
  EXPECT_EQ(engine.Find("PlayerCar"), nullptr);
}

}  // namespace
}  // namespace sp::runtime
