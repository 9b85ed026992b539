// How the car drives: speed by the speed bar, gears, brakes, steering, drift
// and skid marks, ramps, and runs that repeat bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/runtime/physics/BulletVehicle.h"
#include "tests/platform/runtime/physics/PhysicsTestKit.h"

namespace sp::runtime {
namespace {

using testkit::Drive;
using testkit::Recorder;
using testkit::throttle;

constexpr HandlingPreset kPresets[] = {HandlingPreset::Simulator, HandlingPreset::SemiArcade,
                                       HandlingPreset::Drift};

TEST(BulletVehicle, FullThrottleReachesTheSpeedBarsTopSpeed) {
  for (HandlingPreset preset : kPresets) {
    for (float bar : {0.0f, 0.5f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << "preset " << static_cast<int>(preset) << " bar " << bar);
      Drive d(preset);
      // The first value is the speed bar and the last says whether the car has NOS; the middle two
      // stay the same over all nine runs.
      d.spawn({bar, 0.5f, 0.5f, false});
      float top = VehicleTuning::topSpeedKmhFor(bar);
      bool alwaysForward = true;
      // Long enough for the simulator's middling pull to near 260 km/h.
      for (int s = 0; s < 45; ++s) {
        d.seconds(1, throttle(1));
        // Sampled once a second and latched, so one reading of standing still or rolling backwards
        // fails the run even if the car recovers.
        alwaysForward = alwaysForward && d.car().direction() > 0;
      }
      EXPECT_TRUE(alwaysForward);
      // The band is narrow on both sides: for a top speed of 200 km/h the car must end between 190
      // and 201.
      EXPECT_GT(d.car().speedKmh(), 0.95f * top);
      EXPECT_LT(d.car().speedKmh(), 1.005f * top);
      EXPECT_GT(d.root().position().z, 500);  // it went where its nose points
      EXPECT_NEAR(d.root().position().x, 0, 1);
    }
  }
}

TEST(BulletVehicle, NosPushesPastTheTopSpeedOnlyWithNos) {
  for (bool hasNos : {false, true}) {
    Drive d;
    d.spawn({0.5f, 0.5f, 0.5f, hasNos});
    // Both runs hold the NOS button down, so only the car's own equipment can explain a
    // difference. The limits, 1.005 and 1.05 times the top speed, leave a gap between the two
    // outcomes.
    VehicleInput boost = throttle(1);
    boost.nos = true;
    d.seconds(30, boost);
    float top = VehicleTuning::topSpeedKmhFor(0.5f);
    if (hasNos) {
      EXPECT_GT(d.car().speedKmh(), 1.05f * top);
    } else {
      EXPECT_LT(d.car().speedKmh(), 1.005f * top);
    }
  }
}

TEST(BulletVehicle, ThrottleBelowZeroBrakesThenReverses) {
  Drive d;
  d.spawn();
  // The car starts at rest, so there is nothing to brake and it goes straight into reverse. The
  // speed stays positive in reverse; direction() and gear() carry the sign.
  d.seconds(3, throttle(-1));
  EXPECT_LT(d.car().direction(), 0);
  EXPECT_EQ(d.car().gear(), -1);
  EXPECT_GT(d.car().speedKmh(), 10);
  EXPECT_LT(d.root().position().z, -3);

  d.seconds(4, throttle(1));  // brakes the reverse, then drives off forwards
  EXPECT_GT(d.car().direction(), 0);
  EXPECT_GT(d.car().speedKmh(), 20);
}

TEST(BulletVehicle, UncontrollableCarIgnoresInputAndStops) {
  Drive d;
  d.spawn();
  d.seconds(5, throttle(1));
  ASSERT_GT(d.car().speedKmh(), 80);
  d.car().setControllable(false);
  EXPECT_FALSE(d.car().controllable());
  // Full throttle and full steering are held on purpose: the car has to come down from over 80
  // km/h to almost nothing in spite of them.
  d.seconds(5, throttle(1, 1));
  EXPECT_LT(d.car().speedKmh(), 1);
  // A low speed could still be a slow creep, so two more seconds of throttle must move the car by
  // less than 5 cm.
  float z = d.root().position().z;
  d.seconds(2, throttle(1));
  EXPECT_NEAR(d.root().position().z, z, 0.05f);

  d.car().setControllable(true);
  d.seconds(2, throttle(1));
  EXPECT_GT(d.car().speedKmh(), 20);
}

TEST(BulletVehicle, SteeringTurnsTheCarTheWayAsked) {
  for (HandlingPreset preset : kPresets) {
    for (float steer : {-1.0f, 1.0f}) {
      SCOPED_TRACE(::testing::Message()
                   << "preset " << static_cast<int>(preset) << " steer " << steer);
      Drive d(preset);
      d.spawn();
      d.seconds(3, throttle(0.6f));
      d.seconds(2, throttle(0.3f, steer));
      // Multiplying by the steer folds both directions into one check: a heading of -40 with steer
      // -1 gives 40. It works only while the turn stays below 180 degrees, where heading() changes
      // sign.
      EXPECT_GT(d.heading() * steer, 30);  // right is +X, a heading above 0
      EXPECT_GT(d.root().position().x * steer, 3);
      EXPECT_FALSE(d.car().isDrifting());
    }
  }
}

// The window reads the wheels' poses to draw them between steps; the tyre
// effects then read how each wheel slides. Drawing must not change that.
TEST(BulletVehicle, DrawingTheWheelsLeavesTheirSkidAndGroundContact) {
  Drive d(HandlingPreset::Drift);
  d.spawn();
  while (d.car().speedKmh() < 90) d.frames(1, throttle(1));
  d.frames(30, throttle(0.5f, 1, true));
  float skid[4];
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(d.car().wheelOnGround(i)) << "wheel " << i;
    skid[i] = d.car().skidRatio(i);
  }
  EXPECT_GT(std::max(skid[2], skid[3]), 0.25f) << "the rear slides in a handbrake turn";
  // The returned poses are thrown away; only what the call may do to the wheels' state matters. No
  // step runs between the two readings, so the skid ratios must match exactly and not just nearly.
  for (int i = 0; i < 4; ++i) d.car().wheelPose(i);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(d.car().wheelOnGround(i)) << "wheel " << i;
    EXPECT_EQ(d.car().skidRatio(i), skid[i]) << "wheel " << i;
  }
}

TEST(BulletVehicle, DriftsAndLaysSkidMarksOnlyWhenSliding) {
  struct Case {
    const char* name;
    HandlingPreset preset;
    VehicleInput input;  // for two seconds at 110 km/h
    bool drifts;
  };
  const Case cases[] = {
      {"drift preset, handbrake turn", HandlingPreset::Drift, throttle(0.5f, 1, true), true},
      {"drift preset, straight", HandlingPreset::Drift, throttle(1), false},
      {"simulator, straight", HandlingPreset::Simulator, throttle(1), false},
      {"semi-arcade, straight", HandlingPreset::SemiArcade, throttle(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drive d(c.preset);
    // Sits on the car's own object, where it counts the OnSkidMark calls.
    Recorder& heard = d.spawn().add<Recorder>();
    while (d.car().speedKmh() < 110) d.frames(1, throttle(1));
    // The counter is never reset, so marks laid during the run-up would spoil the check after the
    // manoeuvre.
    EXPECT_EQ(heard.skidMarks, 0) << "while getting up to speed";
    bool drifted = false;
    for (int f = 0; f < 120; ++f) {
      d.frames(1, c.input);
      // Latched because a slide may begin and end within the 120 frames; looking only at the last
      // one could miss it.
      drifted = drifted || d.car().isDrifting();
    }
    EXPECT_EQ(drifted, c.drifts);
    // The drift flag, the callbacks and the stored segments are three separate readings of one
    // slide and must agree in every case.
    EXPECT_EQ(heard.skidMarks > 0, c.drifts) << heard.skidMarks;
    EXPECT_EQ(d.car().skidMarks().empty(), !c.drifts);
  }
}

// Drift points reward a held slide: braking hard in a straight line or
// spinning the wheels from a standstill is no drift, whatever it leaves on the road.
TEST(BulletVehicle, StraightSkidsScoreNoDriftSteps) {
  struct Case {
    const char* name;
    float fromKmh;
    VehicleInput input;
  };
  // A starting speed of 0 skips the run-up loop, so that case begins from the settled car at rest.
  const Case cases[] = {
      {"full brake from 110 km/h", 110, throttle(-1)},
      {"handbrake straight from 110 km/h", 110, throttle(0, 0, true)},
      {"full throttle from a standstill", 0, throttle(1)},
  };
  for (HandlingPreset preset : kPresets) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << ", preset " << static_cast<int>(preset));
      Drive d(preset);
      Recorder& heard = d.spawn().add<Recorder>();
      while (d.car().speedKmh() < c.fromKmh) d.frames(1, throttle(1));
      for (int f = 0; f < 120; ++f) d.frames(1, c.input);
      // Covers the run-up too, as the recorder was added before it.
      EXPECT_EQ(heard.skidMarks, 0);
    }
  }
}

TEST(BulletVehicle, SkidMarksLieAtTheirSpacingUnderTheRearWheels) {
  Drive d(HandlingPreset::Drift);
  d.spawn();
  while (d.car().speedKmh() < 110) d.frames(1, throttle(1));
  d.frames(10, throttle(0.5f, 1, true));
  const std::vector<SkidSegment>& marks = d.car().skidMarks();
  ASSERT_FALSE(marks.empty());
  for (const SkidSegment& m : marks) {
    // Laid when a step's travel reaches the spacing: at most one step (0.25 m) past it.
    EXPECT_GE((m.to - m.from).length(), CarDynamics::kSkidSpacing);
    EXPECT_LT((m.to - m.from).length(), CarDynamics::kSkidSpacing + 0.3f);
    EXPECT_NEAR(m.from.y, 0, 0.05f);  // on the road
    // A segment is kept only for a slide stronger than the level at which marks stop.
    EXPECT_GT(m.intensity, CarDynamics::kSkidStop);
  }
}

TEST(BulletVehicle, DrivesUpARampAndLandsOnItsWheels) {
  Drive d;
  // The slope climbs from z = 40 to z = 60, the flat top reaches z = 80, and there it ends in a 3
  // m drop to the road.
  testkit::Mesh r = testkit::ramp({0, 0, 40}, 4, 20, 3);
  d.world.addStaticMesh(r.vertices, r.indices, 1);
  d.spawn();
  float highest = 0;
  for (int f = 0; f < 600; ++f) {
    d.frames(1, throttle(0.7f));
    // The peak is kept frame by frame because the car is back on the road when the ten seconds are
    // over.
    highest = std::max(highest, d.root().position().y);
  }
  EXPECT_GT(highest, 2.8f);
  EXPECT_NEAR(d.root().position().y, 0, 0.1f);  // back on the road beyond it
  Vec3 up = d.root().rotation() * Vec3{0, 1, 0};
  // The y of the turned up vector is the cosine of the tilt, so 0.95 allows about 18 degrees.
  EXPECT_GT(up.y, 0.95f);
  EXPECT_GT(d.car().speedKmh(), 30);
}

// Everything a run leaves behind, as raw bits; frames of uneven length.
std::vector<float> driveAndRecord() {
  Drive d(HandlingPreset::Drift);
  d.spawn({0.7f, 0.8f, 0.5f, true});
  std::vector<float> trace;
  // Uneven frames don't line up with the physics steps, so the handling of left-over time is part
  // of what must repeat.
  const float frameTimes[] = {1 / 60.0f, 1 / 144.0f, 1 / 30.0f, 0.021f};
  for (int f = 0; f < 900; ++f) {
    // Counted in frames and not summed from dt, so the inputs depend on the frame number alone.
    float t = static_cast<float>(f) / 60;
    // The steering sweeps smoothly from side to side while the handbrake is held for frames 151 to
    // 199 of every 200.
    VehicleInput in = throttle(1, std::sin(t * 1.7f), f % 200 > 150);
    in.nos = f % 300 < 60;
    float dt = frameTimes[f % 4];
    // Same order as Drive::frames, written out because the frame length varies here.
    d.cars.input() = in;
    d.engine.frame(dt);
    d.physics.update(d.engine, dt);
    Vec3 p = d.root().position();
    Quat q = d.root().rotation();
    // Eight floats a frame, 7200 over the whole run.
    trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, d.car().speedKmh()});
  }
  return trace;
}

TEST(BulletVehicle, IdenticalRunsGiveIdenticalBits) {
  std::vector<float> first = driveAndRecord();
  std::vector<float> second = driveAndRecord();
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace sp::runtime
