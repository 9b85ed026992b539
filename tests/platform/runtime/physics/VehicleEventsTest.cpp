// What the physics tells the game's behaviours: collisions of the car, trigger
// volumes it enters and leaves, and that a failing behaviour spoils nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Render.h"
#include "tests/platform/runtime/physics/PhysicsTestKit.h"

namespace sp::runtime {
namespace {

using testkit::Drive;
using testkit::Recorder;
using testkit::throttle;

// Throws from every callback; the engine reports it and carries on.
class Grumpy : public Behaviour, public SkidMarkListener {
  SP_BEHAVIOUR(Grumpy)

 public:
  void OnCollisionEnter(const Contact&) override { throw std::runtime_error("grumpy"); }
  void OnTriggerEnter(const Contact&) override { throw std::runtime_error("grumpy"); }
  void OnSkidMark() override { throw std::runtime_error("grumpy"); }
};
SP_DESCRIBE(Grumpy, 0) {}

// A gate that leaps ahead of the car each time the car enters it, as the
// time mode's checkpoint does; it notes how far from it the car was.
class Leapfrog : public Behaviour {
  SP_BEHAVIOUR(Leapfrog)

 public:
  void OnTriggerEnter(const Contact& c) override {
    distances.push_back(std::fabs(c.object->position().z - gameObject().position().z));
    gameObject().setPosition(gameObject().position() + Vec3{0, 0, 25});
  }
  std::vector<float> distances;
};
SP_DESCRIBE(Leapfrog, 0) {}

GameObject& trigger(Drive& d, const char* name, Vec3 at, Vec3 halfExtents) {
  GameObject& o = d.engine.create(name);
  o.setPosition(at);
  o.add<Trigger>().halfExtents = halfExtents;
  return o;
}

TEST(VehicleEvents, HittingAWallRaisesOneEnterAndOneExit) {
  struct Case {
    const char* name;
    float startZ, throttle;
    float pushSeconds;  // held against the wall before backing off
  };
  const Case cases[] = {
      {"a hit at speed, backing off at once", 0, 0.8f, 0},
      {"crept up to and pushed against", 21, 0.25f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drive d;
    GameObject& wall = d.engine.create("Wall");
    wall.tag = "Wall";
    d.world.addStaticBox({0, 1.5f, 25}, {}, {10, 1.5f, 0.5f}, 0.6f, &wall);
    GameObject& root = d.spawn({}, {0, 0, c.startZ});
    root.add<Grumpy>();  // before the recorder: its failure must not stop the recorder hearing
    Recorder& heard = root.add<Recorder>();

    for (int f = 0; f < 600 && heard.collisionEnters == 0; ++f) d.frames(1, throttle(c.throttle));
    ASSERT_EQ(heard.collisionEnters, 1);
    EXPECT_EQ(heard.tags.front(), "Wall");
    EXPECT_EQ(heard.objects.front().get(), &wall);
    d.seconds(c.pushSeconds, throttle(c.throttle));
    EXPECT_EQ(heard.collisionExits, 0);

    d.seconds(2, throttle(-1));
    EXPECT_EQ(heard.collisionEnters, 1);
    EXPECT_EQ(heard.collisionExits, 1);
    EXPECT_LT(d.root().position().z, 20);
  }
}

TEST(VehicleEvents, TriggersCountEveryColliderTaggedPlayer) {
  struct Case {
    const char* name;
    Vec3 centre, halfExtents;
    int colliders;  // the body only, or body and cabin
  };
  const Case cases[] = {
      {"a kerb-high box meets the body", {0, 0.2f, 40}, {3, 0.2f, 3}, 1},
      {"a tall box meets body and cabin", {0, 2, 40}, {3, 2, 3}, 2},
      {"a box beside the road meets nothing", {8, 2, 40}, {3, 2, 3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drive d;
    GameObject& box = trigger(d, "Checkpoint", c.centre, c.halfExtents);
    box.add<Grumpy>();
    Recorder& heard = box.add<Recorder>();
    d.spawn();
    d.seconds(6, throttle(0.6f));
    EXPECT_GT(d.root().position().z, 60);  // drove straight through, wheels never caught on it
    EXPECT_EQ(heard.triggerEnters, c.colliders);
    EXPECT_EQ(heard.triggerExits, c.colliders);
    for (size_t i = 0; i < heard.tags.size(); ++i) {
      EXPECT_EQ(heard.tags[i], "Player");
      EXPECT_EQ(heard.objects[i].get(), &d.root());
    }
  }
}

TEST(VehicleEvents, ParkedInsideATriggerStaysInUntilItLeaves) {
  Drive d;
  Recorder& heard = trigger(d, "Parking", {0, 2, 0}, {2, 2, 3.5f}).add<Recorder>();
  d.spawn();
  EXPECT_EQ(heard.triggerEnters, 2);
  d.seconds(3, throttle(0));
  EXPECT_EQ(heard.triggerEnters, 2);
  EXPECT_EQ(heard.triggerExits, 0);
  d.root().setPosition({0, 0, 100});  // a respawn elsewhere leaves it
  d.frames(2, throttle(0));
  EXPECT_EQ(heard.triggerExits, 2);
}

TEST(VehicleEvents, TriggersFollowTheirObjects) {
  Drive d;
  GameObject& box = trigger(d, "Gate", {0, 2, 40}, {3, 2, 1});
  Recorder& heard = box.add<Recorder>();
  d.spawn();
  d.frames(1, throttle(0));
  EXPECT_EQ(d.physics.triggers().active(), 1u);

  box.SetActive(false);  // a hidden trigger is not in the world
  d.seconds(3, throttle(0.5f));
  EXPECT_EQ(heard.triggerEnters, 0);
  EXPECT_EQ(d.physics.triggers().active(), 0u);

  box.SetActive(true);
  box.setPosition(d.root().position() + Vec3{0, 2, 30});  // moved ahead of the car
  d.seconds(3, throttle(0.5f));
  EXPECT_EQ(heard.triggerEnters, 2);

  // One made mid-game under an existing object is found after refresh().
  GameObject& late = d.engine.create("Late", &box);
  late.setPosition(d.root().position() + Vec3{0, 2, 30});
  Recorder& lateHeard = late.add<Recorder>();
  late.add<Trigger>().halfExtents = {3, 2, 1};
  d.physics.triggers().refresh();
  d.seconds(3, throttle(0.5f));
  EXPECT_EQ(lateHeard.triggerEnters, 2);

  d.engine.Destroy(box);
  d.frames(1, throttle(0));
  EXPECT_EQ(d.physics.triggers().active(), 0u);
}

TEST(VehicleEvents, AGateThatLeapsAheadIsEnteredOnlyWhereItStands) {
  Drive d;
  // Tall enough for the body and the cabin, which reach it in the same frame.
  Leapfrog& gate = trigger(d, "Gate", {0, 2, 20}, {3, 4, 1.5f}).add<Leapfrog>();
  d.spawn();
  d.seconds(8, throttle(0.7f));
  ASSERT_GE(gate.distances.size(), 3u);
  EXPECT_LT(d.root().position().z, gate.gameObject().position().z);
  for (float distance : gate.distances) EXPECT_LT(distance, 6) << "entered a gate far away";
}

}  // namespace
}  // namespace sp::runtime
