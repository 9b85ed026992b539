/*
 * Spaces swaps by returning a wait: each call measures the time since the previous planned swap,
 * updates the pace from a ring of recent costs, then returns what remains of the pace.
 */
#include "platform/runtime/window/FramePacer.h"

#include <algorithm>

namespace sp::runtime {
namespace {

// The slowest steady pace worth holding: 30 frames a second.
constexpr std::chrono::microseconds kLongestPace{33'400};

}  // namespace

FramePacer::FramePacer(double hz)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (hz > 0 ? hz : 60.0)))) {}

FramePacer::Clock::duration FramePacer::wait(Clock::time_point now) {
  Clock::duration left = Clock::duration::zero();
  if (lastSwap_) {
    recent_[recentCount_++ % kRecentFrames] = now - *lastSwap_;
    choosePace();
    Clock::time_point due = *lastSwap_ + pace_ - kSlack;
    if (due > now) left = due - now;
  }
  lastSwap_ = now + left;
  return left;
}

void FramePacer::choosePace() {
  if (recentCount_ < kRecentFrames) return;
  // What nine frames in ten of the recent ones needed.
  std::array<Clock::duration, kRecentFrames> costs = recent_;
  // Index 30 * 9 / 10 - 1 = 26 is the 27th smallest, so at most three costs exceed it.
  auto nineInTen = costs.begin() + kRecentFrames * 9 / 10 - 1;
  std::nth_element(costs.begin(), nineInTen, costs.end());
  Clock::duration needed = *nineInTen;
  needed = std::clamp(needed, period_, std::max<Clock::duration>(kLongestPace, period_));
  // Slowing down applies at once; from 20 ms the pace shortens only at 18 ms or less.
  if (needed > pace_ || needed * 10 <= pace_ * 9) pace_ = needed;
}

}  // namespace sp::runtime
