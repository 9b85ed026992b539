// The frame pacer on made-up times: swaps that come early are held to the
// display's period, late ones are not hurried, and under vsync no frame is
// pushed past its refresh.
#include <gtest/gtest.h>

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

TEST(FramePacer, AnUnknownRefreshRatePacesToSixtyHertz) {
  EXPECT_EQ(std::chrono::duration_cast<microseconds>(FramePacer(0).period()).count(), 16666);
}

}  // namespace
}  // namespace sp::runtime
