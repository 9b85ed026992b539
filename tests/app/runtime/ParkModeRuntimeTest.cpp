// Park mode on the real physics: the parked cars are solid and a hit costs
// health through the car's damage rule; a car parked in the middle of the
// bay counts exactly 40; and the car the next-level step replaces takes
// nothing off the new level's count as it leaves the bay's triggers.
#include <gtest/gtest.h>

#include "app/PlayTarget.h"
#include "app/runtime/ParkAutopilot.h"
#include "app/runtime/PhysicsGame.h"
#include "core/Keys.h"
#include "modes/InGameCarSpawnManager.h"
#include "modes/ParkModeManager.h"

namespace sp {
namespace {

struct ParkRun {
  explicit ParkRun(int level) {
    run.game.start(PhysicsGame::kFrameSeconds);
    engine().store().setString(keys::ParkTutorialDone, "1");
    run.game.play(PlayTarget::parse("ParkCity", std::to_string(level)));
    run.frame();
    park = engine().FindObjectOfType<ParkModeManager>();
    manager = engine().FindObjectOfType<InGameCarSpawnManager>();
  }
  ~ParkRun() { run.game.quit(); }
  Engine& engine() { return run.game.engine(); }

  PhysicsGame run{GameOptions{}};
  ParkModeManager* park = nullptr;
  InGameCarSpawnManager* manager = nullptr;
};

TEST(ParkModeRuntime, AParkedCarIsSolidAndAHitCostsOneHealth) {
  ParkRun r(11);  // cars in the bays either side of bay 30 of lot-west's north row
  ASSERT_NE(r.park, nullptr);
  const GameObject* parked = r.park->staticCarPool[0].get();
  ASSERT_TRUE(parked && parked->activeInHierarchy());
  Vec3 at = parked->position();
  GameObject* car = r.engine().Find("PlayerCar");
  ASSERT_NE(car, nullptr);
  car->setPosition(at + Vec3{0, 0.5f, -14});
  car->setRotation(Quat::fromEuler({0, 0, 0}));
  for (int f = 0; f < 60 * 5; ++f) r.run.frame({.throttle = 0.5f});
  car = r.engine().Find("PlayerCar");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(r.manager->GetCarHealth(), 5);
  EXPECT_LT(car->position().z, at.z - 3.5f) << "the car drove through the parked one";
}

TEST(ParkModeRuntime, ParkedInTheMiddleCountsFortyAndTheNextLevelCountsAfresh) {
  ParkRun r(1);
  ASSERT_NE(r.park, nullptr);
  ParkAutopilot pilot;
  for (int f = 0; f < 60 * 60 && !r.park->levelWinStarted; ++f)
    r.run.frame(pilot.drive(r.engine()));
  ASSERT_TRUE(r.park->levelWinStarted);
  EXPECT_EQ(r.park->currentparkPointForCurrentLevel, 40);
  EXPECT_EQ(r.park->parkGrade, 3);
  for (int f = 0; f < 60 * 4; ++f) r.run.frame();
  r.park->GoNextLevelParkCity();
  for (int f = 0; f < 30; ++f) r.run.frame();
  EXPECT_EQ(r.park->currentLevel, 2);
  EXPECT_EQ(r.park->currentparkPointForCurrentLevel, 0);
}

}  // namespace
}  // namespace sp
