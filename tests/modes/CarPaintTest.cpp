// The spawned car wears the garage's paint where each body layout keeps it.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "core/Keys.h"
#include "core/StaticScript.h"
#include "modes/InGameCarSpawnManager.h"

namespace sp {
namespace {

// One body layout to check: which car to spawn, where its painted renderers hang, and how many of
// their material slots take the paint.
struct PaintCase {
  int car;
  std::vector<std::vector<size_t>> bodyPaths;  // child indices from the car to each painted renderer
  // Slots are painted from 0 up: with 2, slots 0 and 1 wear the paint and the rest must not.
  size_t paintedSlots;
};

class CarPaintTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(CarPaintTest, ThePaintGoesIntoTheBodySlotsOfTheCar) {
  const PaintCase& c = GetParam();
  Game game({});
  game.store().setString(keys::CurrentGameMode, "FreeMode");
  game.store().setInt(keys::PlayableActiveCarIndex, c.car);
  game.start(1.0f / 60);
  auto paint = std::make_shared<Material>(Material{"MLime", {0.5f, 1, 0, 1}, PaintKind::Matte});
  // The choice is put on the persistent object before scene 1 is loaded, since the spawned car
  // takes its paint from there.
  game.engine().Find("Static")->get<StaticScript>()->activeCarColorStatic = paint;
  game.engine().LoadScene(1);
  game.engine().frame(1.0f / 60);

  GameObject* car = game.engine().Find("PlayerCar");
  ASSERT_NE(car, nullptr);
  for (const auto& path : c.bodyPaths) {
    GameObject* part = car;
    // Each index goes one level down: {0, 2} is the third child of the car's first child.
    for (size_t i : path) part = part->child(i);
    ASSERT_NE(part, nullptr);
    Renderer* r = part->get<Renderer>();
    ASSERT_NE(r, nullptr);
    for (size_t slot = 0; slot < r->materials().size(); ++slot) {
      bool painted = slot < c.paintedSlots;
      // Comparing two booleans checks both directions: a painted slot must hold the paint's
      // instance, and an unpainted one must not. The suffix in the name tells the renderer's own
      // copy from the shared material.
      EXPECT_EQ(r->material(slot)->name == "MLime (Instance)", painted) << "slot " << slot;
    }
  }
  EXPECT_EQ(paint->name, "MLime") << "the garage's paint itself is never renamed";
}

INSTANTIATE_TEST_SUITE_P(Bodies, CarPaintTest,
                         ::testing::Values(PaintCase{0, {{0, 0, 0}}, 1},
                                           PaintCase{3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 1},
                                           PaintCase{16, {{0, 0, 0}}, 2}));

// No car and no paint are chosen here, so the defaults of a fresh store and StaticScript apply.
TEST(CarPaint, WithoutAChosenPaintTheCarKeepsItsFactoryPaint) {
  Game game({});
  game.store().setString(keys::CurrentGameMode, "FreeMode");
  game.start(1.0f / 60);
  game.engine().LoadScene(1);
  game.engine().frame(1.0f / 60);
  GameObject* body = game.engine().Find("PlayerCar")->child(0)->child(0)->child(0);
  EXPECT_EQ(body->get<Renderer>()->material(0)->name, "NWhite (Instance)");
}

TEST(CarPaint, TheMenuReloadsLeaveOnePersistentObjectThatKeepsThePaint) {
  Game game({});
  game.store().setString(keys::CurrentGameMode, "FreeMode");
  game.start(1.0f / 60);
  Engine& e = game.engine();
  e.Find("Static")->get<StaticScript>()->activeCarColorStatic =
      std::make_shared<Material>(Material{"CGold", {1, 0.8f, 0.2f, 1}, PaintKind::Chrome});
  // Each trip goes to the city and back to the menu, so the menu scene is built again twice while
  // the object from the first visit is still alive.
  for (int trip = 0; trip < 2; ++trip) {
    for (int scene : {1, 0}) {
      e.LoadScene(scene);
      e.frame(1.0f / 60);
    }
  }
  EXPECT_EQ(e.FindObjectsOfType<StaticScript>().size(), 1u);
  e.LoadScene(1);
  e.frame(1.0f / 60);
  GameObject* body = e.Find("PlayerCar")->child(0)->child(0)->child(0);
  EXPECT_EQ(body->get<Renderer>()->material(0)->name, "CGold (Instance)");
  // The kind has to survive as well as the name, or a chrome paint would come out with another
  // finish.
  EXPECT_EQ(body->get<Renderer>()->material(0)->kind, PaintKind::Chrome);
}

}  // namespace
}  // namespace sp
