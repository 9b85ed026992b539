// The world's fixed step, its interpolation factor and its static geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/physics/PhysicsWorld.h"
#include "tests/platform/runtime/physics/PhysicsTestKit.h"

namespace sp::runtime {
namespace {

// The world keeps unspent frame time between calls: step() returns how many fixed steps it ran,
// and interpolation() gives the rest as a fraction of a step.
TEST(PhysicsWorld, RunsWholeStepsAndCarriesTheRest) {
  struct Case {
    const char* name;
    std::vector<float> frames;
    std::vector<int> steps;  // expected after each frame
    float interpolation;     // after the last frame
  };
  const float step = PhysicsWorld::kStepSeconds;
  // Two steps per 60 Hz frame make a step 1/120 s, so a 144 Hz frame brings about 0.83 of one: the
  // sums 0.83, 1.67 and 1.5 run 0, 1 and 1 steps and leave 0.5. After the one-second hitch the
  // time beyond the cap is dropped, or the half step that follows would run steps too.
  const Case cases[] = {
      {"60 Hz frames run two steps each", {1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, {2, 2, 2}, 0},
      {"144 Hz frames carry over", {1 / 144.0f, 1 / 144.0f, 1 / 144.0f}, {0, 1, 1}, 0.5f},
      {"a hitch is capped", {1.0f, step / 2}, {PhysicsWorld::kMaxStepsPerFrame, 0}, 0.5f},
      {"no time, negative or not a number runs nothing",
       {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()},
       {0, 0, 0},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so no carried time leaks into the next.
    PhysicsWorld world;
    for (size_t i = 0; i < c.frames.size(); ++i)
      EXPECT_EQ(world.step(c.frames[i]), c.steps[i]) << i;
    EXPECT_NEAR(world.interpolation(), c.interpolation, 1e-3f);
  }
}

TEST(PhysicsWorld, RefusesBadStaticGeometryNamingTheEntry) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Vec3> triangle = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  struct Case {
    const char* name;
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    float grip;
    const char* message;
  };
  // Messages count from zero: in {0, 1, 3} the entry at position 2 holds 3, while three vertices
  // allow only 0 to 2.
  const Case cases[] = {
      {"index past the vertices", triangle, {0, 1, 3}, 1, "index 2 (triangle 0) is 3"},
      {"partial triangle", triangle, {0, 1, 2, 0}, 1, "4 indices do not make whole triangles"},
      {"no triangles", triangle, {}, 1, "0 indices"},
      {"vertex not a number", {{0, 0, 0}, {1, nan, 0}, {0, 0, 1}}, {0, 1, 2}, 1, "vertex 1"},
      {"negative grip", triangle, {0, 1, 2}, -1, "grip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    try {
      world.addStaticMesh(c.vertices, c.indices, c.grip);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // A refused mesh must leave nothing behind in the world.
    EXPECT_EQ(world.collisionObjectCount(), 0);
  }
  PhysicsWorld world;
  // A zero extent is refused, and so is a centre that is not a number.
  EXPECT_THROW(world.addStaticBox({0, 0, 0}, {}, {1, 0, 1}, 1), std::invalid_argument);
  EXPECT_THROW(world.addStaticBox({nan, 0, 0}, {}, {1, 1, 1}, 1), std::invalid_argument);
  EXPECT_EQ(world.collisionObjectCount(), 0);
}

TEST(PhysicsWorld, RemovedSurfacesLeaveTheWorld) {
  PhysicsWorld world;
  testkit::Mesh ground = testkit::flatGround(10, -10, 10, 5);
  auto mesh = world.addStaticMesh(ground.vertices, ground.indices, 1);
  auto box = world.addStaticBox({0, 1, 5}, Quat::fromEuler({0, 30, 0}), {2, 1, 0.5f}, 0.6f);
  EXPECT_EQ(world.collisionObjectCount(), 2);
  world.removeStatic(mesh);
  world.removeStatic(mesh);  // twice is harmless
  // The second removal must not take the box in the mesh's place.
  EXPECT_EQ(world.collisionObjectCount(), 1);
  world.removeStatic(box);
  EXPECT_EQ(world.collisionObjectCount(), 0);
}

// A map's collision is handed over, not copied: the surface must read it,
// and keep it alive, after whoever built it has let it go.
TEST(PhysicsWorld, ASharedMeshIsHeldWhileItsSurfaceStands) {
  PhysicsWorld world;
  auto ground = std::make_shared<CollisionMesh>();
  ground->quad({-5, 2, -5}, {-5, 2, 5}, {5, 2, 5}, {5, 2, -5});
  // A weak pointer watches the mesh without keeping it alive, and the move below gives up the
  // test's own reference, so from then on only the world can hold it.
  std::weak_ptr<const CollisionMesh> held = ground;
  auto id = world.addStaticMesh(std::move(ground), 1);
  EXPECT_FALSE(held.expired());

  btCollisionWorld::ClosestRayResultCallback down(btVector3(1, 10, 1), btVector3(1, -10, 1));
  world.bullet().rayTest(down.m_rayFromWorld, down.m_rayToWorld, down);
  // The hit point means nothing without a hit, so stop here if the ray missed.
  ASSERT_TRUE(down.hasHit());
  EXPECT_NEAR(down.m_hitPointWorld.y(), 2, 1e-4);

  world.removeStatic(id);
  EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace sp::runtime
