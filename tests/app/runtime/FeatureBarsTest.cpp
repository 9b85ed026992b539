// The garage's speed, acceleration and brake bars against the cars' road
// tests on the real physics: a car whose bar is higher must be measurably
// faster, quicker to 100 km/h or shorter to stop, on every handling preset.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/runtime/CarTrial.h"
#include "platform/runtime/physics/VehicleTuning.h"
#include "scenes/CarTemplates.h"

namespace sp {
namespace {

constexpr HandlingPreset kPresets[] = {HandlingPreset::Simulator, HandlingPreset::SemiArcade,
                                       HandlingPreset::Drift};
// Bars closer than this show as the same length in the garage: no order is claimed.
constexpr float kSameBar = 0.005f;

struct Measured {
  const CarEntry* car;
  CarFigures figures;
};

struct Column {
  const char* bar;
  float (*value)(const CarHandling&);
  const char* figure;
  // How much better the first figure is than the second; above 0 when it is better.
  float (*better)(const CarFigures&, const CarFigures&);
};

const Column kColumns[] = {
    {"speed", [](const CarHandling& h) { return h.speed; }, "top speed (km/h)",
     [](const CarFigures& a, const CarFigures& b) { return a.topSpeedKmh - b.topSpeedKmh; }},
    {"accel", [](const CarHandling& h) { return h.acceleration; }, "0-100 km/h (s)",
     [](const CarFigures& a, const CarFigures& b) {
       return b.zeroToHundredSeconds - a.zeroToHundredSeconds;
     }},
    {"brake", [](const CarHandling& h) { return h.brake; }, "100-0 km/h (m)",
     [](const CarFigures& a, const CarFigures& b) {
       return b.hundredToZeroMetres - a.hundredToZeroMetres;
     }},
};

std::string line(const Measured& m) {
  const CarFigures& f = m.figures;
  return m.car->name + " (" + std::to_string(f.topSpeedKmh) + " km/h, " +
         std::to_string(f.zeroToHundredSeconds) + " s, " + std::to_string(f.hundredToZeroMetres) +
         " m)";
}

// One test a preset, so the three run side by side.
class FeatureBars : public ::testing::TestWithParam<HandlingPreset> {};

TEST_P(FeatureBars, OrderTheCarsAsTheirRoadTestsDo) {
  const std::vector<CarEntry> cars = loadCars(SKIDPAD_DATA_DIR);
  const HandlingPreset preset = GetParam();
  std::vector<Measured> measured;
  for (const CarEntry& car : cars) measured.push_back({&car, driveTrial(preset, car.handling)});
  for (const Measured& m : measured) {
    ASSERT_GT(m.figures.zeroToHundredSeconds, 0) << line(m);
    ASSERT_GT(m.figures.hundredToZeroMetres, 0) << line(m);
  }
  for (const Column& c : kColumns) {
    for (const Measured& a : measured) {
      for (const Measured& b : measured) {
        if (c.value(a.car->handling) <= c.value(b.car->handling) + kSameBar) continue;
        EXPECT_GT(c.better(a.figures, b.figures), 0)
            << c.bar << " bar " << c.value(a.car->handling) << " of " << line(a)
            << " promises a better " << c.figure << " than bar " << c.value(b.car->handling)
            << " of " << line(b);
      }
    }
  }
}

// The trial measures what the car's tuning asks for: its pull, brakes and
// top speed, less what air and rolling take.
TEST_P(FeatureBars, RoadTestMeasuresTheTuning) {
  const CarHandling handling{0.5f, 0.5f, 0.5f, false};
  const HandlingPreset preset = GetParam();
  runtime::VehicleTuning t = runtime::VehicleTuning::make(preset, handling, "Trial car");
  CarFigures f = driveTrial(preset, handling);
  const float hundred = 100 / 3.6f;
  EXPECT_NEAR(f.topSpeedKmh, t.topSpeedKmh, 0.01f * t.topSpeedKmh);
  EXPECT_GT(f.zeroToHundredSeconds, hundred / t.acceleration);
  EXPECT_LT(f.zeroToHundredSeconds, 2 * hundred / t.acceleration);
  // Drag and rolling help the brakes a little; the tyres' grip may hold them back.
  EXPECT_LT(f.hundredToZeroMetres, 1.05f * hundred * hundred / (2 * t.braking));
  EXPECT_GT(f.hundredToZeroMetres, 0.8f * hundred * hundred / (2 * t.braking));
}

const char* name(HandlingPreset preset) {
  constexpr const char* kNames[] = {"Simulator", "SemiArcade", "Drift"};
  return kNames[static_cast<int>(preset)];
}

std::string presetName(const ::testing::TestParamInfo<HandlingPreset>& p) { return name(p.param); }

INSTANTIATE_TEST_SUITE_P(Presets, FeatureBars, ::testing::ValuesIn(kPresets), presetName);

}  // namespace

// For the test names and messages: found by argument lookup.
void PrintTo(HandlingPreset preset, std::ostream* out) { *out << name(preset); }

}  // namespace sp
