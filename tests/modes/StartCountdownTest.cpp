// The start countdown: three digits over three seconds, each swelling and
// snapping back, and the clock taking over once.
#include <gtest/gtest.h>

#include <vector>

#include "modes/StartCountdown.h"
#include "platform/Engine.h"

namespace sp {
namespace {

TEST(StartCountdown, ThreeDigitsThenTheClockRunsFromTheFrameItStarts) {
  Store store;
  Engine engine{store};
  Label& label = engine.create("BCTimeText").add<Label>();
  label.fontSize = kCountdownSize;
  bool started = false;
  float clock = 30, countdown = 3;
  int digit = 3, starts = 0;
  std::vector<int> digits;
  const float dt = 1.0f / 60;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    int sizeBefore = label.fontSize;
    if (tickStartClock(dt, started, clock, countdown)) ++starts;
    showCountdownDigit(&label, countdown, digit);
    if (digits.empty() || digits.back() != digit) {
      digits.push_back(digit);
      // A new digit starts from the base size, not from the last one's swell.
      if (digits.size() > 1) {
        EXPECT_LE(label.fontSize, kCountdownSize + 5);
      }
    } else if (!started) {
      EXPECT_GE(label.fontSize, sizeBefore) << "frame " << frame;
    }
    EXPECT_EQ(label.text, std::to_string(digit));
  }
  EXPECT_EQ(digits, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(started);
  EXPECT_NEAR(clock, 29, 0.05f);  // a second of clock after the three of countdown
}

TEST(StartCountdown, AMissingLabelStillKeepsTheDigit) {
  int digit = 3;
  showCountdownDigit(nullptr, 1.5f, digit);
  EXPECT_EQ(digit, 2);
}

}  // namespace
}  // namespace sp
