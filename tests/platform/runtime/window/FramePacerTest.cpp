// The frame pacer on made-up times: swaps that come early are held to the
// display's period, late ones are not hurried, and under vsync no frame is
// pushed past its refresh; views dearer than the period are held to the pace
// nine in ten of them make, and cheap views bring the display's pace back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/runtime/window/FramePacer.h"

namespace sp::runtime {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr microseconds kSlack{500};

class FramePacerTest : public ::testing::Test {
 protected:
  // A frame that took `drawn`, then its wait, then a swap that returned at once.
  Clock::duration frame(microseconds drawn) {
    now += drawn;
    Clock::duration wait = pacer.wait(now);
    now += wait;
    return wait;
  }
  // The spacing of each swap from the one before, for frames drawn in `drawn` ms, `rounds` times
  // over.
  std::vector<Clock::duration> spacings(std::initializer_list<int> drawn, int rounds) {
    std::vector<Clock::duration> out;
    for (int r = 0; r < rounds; ++r)
      for (int ms : drawn) {
        Clock::time_point before = now;
        frame(milliseconds(ms));
        out.push_back(now - before);
      }
    return out;
  }
  FramePacer pacer{50};  // a 20 ms period
  Clock::time_point now{};
};

TEST_F(FramePacerTest, SwapsThatWouldComeEarlyAreHeldToThePeriod) {
  EXPECT_EQ(frame(milliseconds(8)), Clock::duration::zero());  // nothing to keep pace with yet
  Clock::time_point start = now;
  for (int drawn : {5, 12, 8, 15, 3}) frame(milliseconds(drawn));
  EXPECT_EQ(now - start, 5 * (milliseconds(20) - kSlack));
}

TEST_F(FramePacerTest, ALateFrameIsNotMadeUpForByHurryingTheNext) {
  frame(milliseconds(8));
  EXPECT_EQ(frame(milliseconds(90)), Clock::duration::zero());
  EXPECT_EQ(frame(milliseconds(8)), milliseconds(12) - kSlack);
}

TEST_F(FramePacerTest, NeverMakesAFrameMissTheDisplayWhereVsyncWorks) {
  // A swap under vsync returns at the display's next refresh; a wait may eat
  // into that, but every frame still shows at the very next refresh.
  auto nextRefresh = [&] {
    auto since = (now - Clock::time_point{}) % milliseconds(20);
    return since == Clock::duration::zero() ? now : now + (milliseconds(20) - since);
  };
  for (int drawn : {2, 14, 6, 19, 1, 10, 3}) {
    Clock::time_point refresh =
        nextRefresh() + (nextRefresh() == now ? milliseconds(20) : milliseconds(0));
    now += milliseconds(drawn);
    now += pacer.wait(now);
    now = nextRefresh();
    EXPECT_EQ(now, refresh) << "a frame drawn in " << drawn << " ms missed its refresh";
  }
}

TEST_F(FramePacerTest, DearViewsAreHeldToThePaceNineInTenMake) {
  // Half a second to learn the views, then every frame swaps at the 30 ms the
  // dearest tenth of them take (the pacer's slack less for the others).
  spacings({22, 27, 24, 30, 25}, 6);
  for (Clock::duration spacing : spacings({22, 27, 24, 30, 25}, 6)) {
    EXPECT_GE(spacing, milliseconds(30) - kSlack);
    EXPECT_LE(spacing, milliseconds(30));
  }
  EXPECT_EQ(pacer.pace(), milliseconds(30));
}

TEST_F(FramePacerTest, OneSlowFrameDoesNotChangeThePace) {
  spacings({8}, 40);
  EXPECT_EQ(spacings({200}, 1).front(), milliseconds(200));
  for (Clock::duration spacing : spacings({8}, 10)) EXPECT_EQ(spacing, milliseconds(20) - kSlack);
}

TEST_F(FramePacerTest, CheapViewsBringTheDisplaysPaceBack) {
  spacings({26, 28}, 20);
  ASSERT_EQ(pacer.pace(), milliseconds(28));
  std::vector<Clock::duration> after = spacings({8}, 40);
  EXPECT_EQ(after.back(), milliseconds(20) - kSlack);
  EXPECT_EQ(pacer.pace(), pacer.period());
}

TEST_F(FramePacerTest, NeverHoldsAFramePastAThirtiethOfASecond) {
  // Views too dear for 30 frames a second are not held to the slowest of them.
  std::vector<Clock::duration> slow = spacings({36, 48, 40, 60}, 15);
  EXPECT_EQ(pacer.pace(), microseconds(33'400));
  std::vector<Clock::duration> last(slow.end() - 4, slow.end());
  EXPECT_EQ(last, (std::vector<Clock::duration>{milliseconds(36), milliseconds(48),
                                                milliseconds(40), milliseconds(60)}));
}

TEST(FramePacer, AnUnknownRefreshRatePacesToSixtyHertz) {
  EXPECT_EQ(std::chrono::duration_cast<microseconds>(FramePacer(0).period()).count(), 16666);
}

}  // namespace
}  // namespace sp::runtime
