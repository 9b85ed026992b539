// The car's sounds as numbers: the engine's pitch through the gears, the
// skid's volume, and one-shots that play once per event.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/runtime/audio/CarSoundState.h"

namespace sp::runtime {
namespace {

// The expected gears and pitches in this file are worked out for this top speed, so changing it
// means recalculating the tables.
constexpr float kTop = 200;

struct GearCase {
  float kmh;
  int gear;
  float pitch;
};

class EnginePitch : public testing::TestWithParam<GearCase> {};

TEST_P(EnginePitch, FollowsTheGearbox) {
  const GearCase& c = GetParam();
  EXPECT_EQ(CarSoundState::gearAt(c.kmh, kTop), c.gear);
  EXPECT_NEAR(CarSoundState::enginePitchAt(c.kmh, kTop), c.pitch, 0.01f);
}

// Within first gear the pitch climbs evenly: 15 km/h is half of the way to the shift at 30, and
// 1.3 is half of the way from 0.6 to 2.0. Beyond the top speed both gear and pitch stay at their
// highest.
INSTANTIATE_TEST_SUITE_P(Speeds, EnginePitch,
                         testing::Values(GearCase{0, 1, 0.6f}, GearCase{15, 1, 1.3f},
                                         GearCase{29.9f, 1, 2.0f},
                                         GearCase{30, 2, 1.256f},  // the first shift drops the revs
                                         GearCase{-15, 1, 1.3f},   // reversing revs as forwards
                                         GearCase{199.9f, 5, 2.0f}, GearCase{200, 5, 2.0f},
                                         GearCase{260, 5, 2.0f}));  // past the top (NOS, downhill)

TEST(EnginePitch, RisesThroughEachGearAndDropsAtEachShift) {
  float last = CarSoundState::enginePitchAt(0, kTop);
  int lastGear = 1, shifts = 0;
  // Steps of half a km/h are fine enough to meet the gears one by one, so a jump of two gears is a
  // failure. Five gears make four shifts.
  for (float kmh = 0.5f; kmh < kTop; kmh += 0.5f) {
    const float pitch = CarSoundState::enginePitchAt(kmh, kTop);
    const int gear = CarSoundState::gearAt(kmh, kTop);
    ASSERT_GE(pitch, CarSoundState::kIdlePitch);
    ASSERT_LE(pitch, CarSoundState::kTopPitch);
    if (gear == lastGear) {
      ASSERT_GT(pitch, last) << kmh << " km/h";
    } else {
      ASSERT_EQ(gear, lastGear + 1);
      // Asks for a clear drop, not just a lower value. The first shift falls from about 2.0 to
      // 1.256, well over the 0.3 required.
      ASSERT_LT(pitch, last - 0.3f) << "a shift at " << kmh << " km/h";
      ++shifts;
    }
    last = pitch;
    lastGear = gear;
  }
  EXPECT_EQ(shifts, 4);
}

// Inputs for one frame at 60 frames a second with a car present. The counters behind the one-shots
// keep their defaults, so a test sets only those it is about.
CarSoundInputs driving(float kmh, float skid = 0) {
  CarSoundInputs in;
  in.seconds = 1.0f / 60;
  in.car = true;
  in.speedKmh = kmh;
  in.topSpeedKmh = kTop;
  in.rearSkid = skid;
  return in;
}

TEST(CarSoundState, PitchGlidesAcrossAShiftWithoutOvershoot) {
  CarSoundState state;
  // Settles the pitch near the top of first gear; 31 km/h then lies just past the shift at 30, so
  // the target is much lower.
  state.step(driving(29));
  const float before = state.mix().enginePitch;
  const float target = CarSoundState::enginePitchAt(31, kTop);
  float last = before;
  for (int frame = 0; frame < 30; ++frame) {
    const float pitch = state.step(driving(31)).enginePitch;
    ASSERT_LT(pitch, last);
    // Equality is allowed because the glide may come to rest on the target, but going below it
    // would be an overshoot.
    ASSERT_GE(pitch, target);
    last = pitch;
  }
  // Guards the test itself: with the two pitches close together, the loop above would say little
  // about a glide.
  EXPECT_GT(before - target, 0.5f);
  EXPECT_NEAR(last, target, 0.01f);
}

TEST(CarSoundState, ANewCarStartsAtItsOwnRevs) {
  CarSoundState state;
  state.step(driving(120));
  // Default inputs describe a frame without a car. That step ends the loops and makes the state
  // forget the old revs.
  CarSoundInputs gone;
  EXPECT_FALSE(state.step(gone).loops);
  // Idle pitch on the very first step: a glide down from the revs at 120 km/h would still be far
  // above it.
  EXPECT_FLOAT_EQ(state.step(driving(0)).enginePitch, CarSoundState::kIdlePitch);
}

struct SkidCase {
  float skid, kmh;
  bool soundOn;
  float volume;
};

class SkidVolume : public testing::TestWithParam<SkidCase> {};

TEST_P(SkidVolume, FollowsTheRearWheels) {
  const SkidCase& c = GetParam();
  CarSoundState state;
  CarSoundInputs in = driving(c.kmh, c.skid);
  in.soundOn = c.soundOn;
  in.seconds = 10;  // long enough for the glide to arrive
  // Gives the state a car with no skid first, so the step being measured is a change on a known
  // car and not its first frame.
  state.step(driving(c.kmh, 0));
  EXPECT_NEAR(state.step(in).skidVolume, c.volume, 0.01f);
}

// A full skid at speed gives 0.7, and half a skid gives half of that, 0.35. Low speed scales it
// down as well: a full skid at 12 km/h also gives 0.35, and none is heard at a standstill. A skid
// of 3 counts as 1.
INSTANTIATE_TEST_SUITE_P(Slides, SkidVolume,
                         testing::Values(SkidCase{0, 80, true, 0}, SkidCase{1, 80, true, 0.7f},
                                         SkidCase{0.5f, 80, true, 0.35f},
                                         SkidCase{1, 0, true, 0},  // spinning on the spot
                                         SkidCase{1, 12, true, 0.35f},
                                         SkidCase{3, 80, true, 0.7f},  // out of range
                                         SkidCase{1, 80, false, 0}));

TEST(CarSoundState, SoundOffSilencesTheLoops) {
  CarSoundState state;
  CarSoundInputs in = driving(100);
  in.soundOn = false;
  const CarSoundMix& mix = state.step(in);
  // Muted differs from having no car: the loops stay on at zero volume, whereas a missing car ends
  // them.
  EXPECT_TRUE(mix.loops);
  EXPECT_EQ(mix.engineVolume, 0);
  EXPECT_EQ(mix.skidVolume, 0);
}

// One frame of a cue scenario: what changes in the inputs, and the clip it should play.
struct Frame {
  // Edits the inputs left by the frame before, so a frame names only what changes and an empty
  // function repeats the last values.
  void (*change)(CarSoundInputs&);
  std::vector<std::string> shots;
};

struct CueCase {
  const char* name;
  std::vector<Frame> frames;
};

// Keeps the clip names in order and drops the volumes. As the whole list is compared, a clip
// played twice fails just like a missing one.
std::vector<std::string> clipsOf(const CarSoundMix& mix) {
  std::vector<std::string> out;
  for (const OneShot& s : mix.shots) out.emplace_back(s.clip);
  return out;
}

class Cues : public testing::TestWithParam<CueCase> {};

TEST_P(Cues, PlayOncePerRise) {
  // One state and one set of inputs last through all the frames, since a cue depends on the
  // difference between two steps.
  CarSoundState state;
  CarSoundInputs in = driving(50);
  int frame = 0;
  for (const Frame& f : GetParam().frames) {
    f.change(in);
    EXPECT_EQ(clipsOf(state.step(in)), f.shots) << "frame " << frame;
    ++frame;
  }
}

const std::vector<std::string> kNone;

// The counters share one rule: a cue plays when a known value rises, once however large the rise,
// so stars going from 1 to 3 give a single clip. A first value, a fall or a value returning after
// a reset only sets the new starting point. That is why a checkpoint of 4 after a reset stays
// silent.
INSTANTIATE_TEST_SUITE_P(
    Events, Cues,
    testing::Values(CueCase{"checkpoint",
                            {{[](auto& in) { in.checkpoint = 0; }, kNone},
                             {[](auto& in) { in.checkpoint = 1; }, {"checkpoint"}},
                             {[](auto&) {}, kNone},
                             {[](auto& in) { in.checkpoint = 2; }, {"checkpoint"}},
                             {[](auto& in) { in.checkpoint = 0; }, kNone},  // a restart
                             {[](auto& in) { in.checkpoint.reset(); }, kNone},
                             {[](auto& in) { in.checkpoint = 4; },
                              kNone}}},  // a new level's counter
                    CueCase{"countdown",
                            {{[](auto& in) { in.started = 0; }, kNone},
                             {[](auto& in) { in.started = 1; }, {"go"}},
                             {[](auto&) {}, kNone},
                             {[](auto& in) { in.started = 0; }, kNone},  // the next level counts
                             {[](auto& in) { in.started = 1; }, {"go"}}}},
                    CueCase{"stars",
                            {{[](auto& in) { in.stars = 0; }, kNone},
                             {[](auto& in) { in.stars = 1; }, {"star"}},
                             {[](auto& in) { in.stars = 3; }, {"star"}},
                             {[](auto& in) { in.stars = 0; }, kNone}}},
                    CueCase{"money",
                            {{[](auto& in) {
                                // A pair of numbers, and a rise in either one plays the clip: 50
                                // to 250 in the first, and later 5 to 6 in the second while the
                                // first stays at 250.
                                in.money = {{100, 5}};
                              },
                              kNone},
                             {[](auto& in) {
                                in.money = {{50, 5}};
                              },
                              kNone},  // spent
                             {[](auto& in) {
                                in.money = {{250, 5}};
                              },
                              {"cash"}},
                             {[](auto& in) {
                                in.money = {{250, 6}};
                              },
                              {"cash"}},
                             {[](auto& in) { in.money.reset(); }, kNone},
                             {[](auto& in) {
                                in.money = {{900, 9}};
                              },
                              kNone}}},  // another scene's display
                    CueCase{"hit",
                            {{[](auto& in) { in.speedKmh = 80; }, kNone},
                             {[](auto& in) {
                                // The speed falls in the same frame as the collision count rises.
                                // A hit needs both: the second touch further down comes at a
                                // steady 0 km/h and makes no sound.
                                in.speedKmh = 20;
                                in.collisions = 1;
                              },
                              {"hit"}},
                             {[](auto& in) { in.speedKmh = 0; }, kNone},    // still touching
                             {[](auto& in) { in.collisions = 2; }, kNone},  // a touch at rest
                             {[](auto& in) {
                                in.car = false;
                                in.collisions = 0;
                              },
                              kNone},
                             {[](auto& in) {
                                // The car returns with its count back at 0, which must not be
                                // taken for a new collision.
                                in.car = true;
                                in.collisions = 0;
                              },
                              kNone}}},  // respawned
                    CueCase{"silent while muted or paused",
                            {{[](auto& in) { in.checkpoint = 0; }, kNone},
                             {[](auto& in) {
                                // The checkpoint rises while muted and again while paused. Both
                                // rises are used up in silence, so unpausing at 2 plays nothing
                                // and only the step to 3 is heard.
                                in.soundOn = false;
                                in.checkpoint = 1;
                              },
                              kNone},
                             {[](auto& in) {
                                in.soundOn = true;
                                in.paused = true;
                                in.checkpoint = 2;
                              },
                              kNone},
                             {[](auto& in) { in.paused = false; }, kNone},  // nothing saved up
                             {[](auto& in) { in.checkpoint = 3; }, {"checkpoint"}}}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in these names, so the spaces in a
      // case's name become underscores. The cast is there because isalnum is undefined for
      // negative char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

struct HitCase {
  float fromKmh, toKmh;
  float volume;
};

class HitVolume : public testing::TestWithParam<HitCase> {};

TEST_P(HitVolume, ScalesWithTheSpeedLost) {
  const HitCase& c = GetParam();
  CarSoundState state;
  // Provides the speed and the collision count that the next step is compared with; without it
  // there would be no speed lost to measure.
  state.step(driving(c.fromKmh));
  CarSoundInputs in = driving(c.toKmh);
  in.collisions = 1;
  const CarSoundMix& mix = state.step(in);
  ASSERT_EQ(mix.shots.size(), 1u);
  EXPECT_NEAR(mix.shots[0].volume, c.volume, 0.01f);
}

// Losing 30 km/h gives half volume, while losses of 100 and 180 both stop at 1. A loss of only 3
// is raised to the faintest level, so that a light touch can still be heard.
INSTANTIATE_TEST_SUITE_P(Impacts, HitVolume,
                         testing::Values(HitCase{100, 0, 1}, HitCase{60, 30, 0.5f},
                                         HitCase{40, 37, CarSoundState::kFaintestHit},
                                         HitCase{200, 20, 1}));

}  // namespace
}  // namespace sp::runtime
