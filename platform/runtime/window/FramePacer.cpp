#include "platform/runtime/window/FramePacer.h"

namespace sp::runtime {

FramePacer::FramePacer(double hz)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (hz > 0 ? hz : 60.0)))) {}

FramePacer::Clock::duration FramePacer::wait(Clock::time_point now) {
  Clock::duration left = Clock::duration::zero();
  if (lastSwap_) {
    Clock::time_point due = *lastSwap_ + period_ - kSlack;
    if (due > now) left = due - now;
  }
  lastSwap_ = now + left;
  return left;
}

}  // namespace sp::runtime
