// Keeps frames evenly spaced when the display's vsync does not.
//
// Some drivers return from a swap at once whatever the swap interval says
// (software rasterisers, virtual displays, some compositors); the frame rate
// then follows what each view costs to draw, and uneven frames read as
// stutter. The pacer holds each swap until a display period (less a little
// slack) has passed since the one before. Where vsync works, the swaps are
// already a period apart, so it never waits and cannot fall out of step with
// the display.
//
//   FramePacer pacer(window.refreshRate());
//   each frame:  ... draw ...
//                std::this_thread::sleep_for(pacer.wait(Clock::now()));
//                window.swap();
//
// Times come in as values, so the pacer itself never reads a clock.
#pragma once

#include <chrono>
#include <optional>

namespace sp::runtime {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The display's refresh rate; 0 or less (unknown) paces to 60 Hz.
  explicit FramePacer(double hz);

  // How long to wait before this frame's swap.
  Clock::duration wait(Clock::time_point now);
  Clock::duration period() const { return period_; }

 private:
  // Wakes from sleep are late by up to about this; vsync's own jitter is smaller.
  static constexpr std::chrono::microseconds kSlack{500};
  Clock::duration period_;
  std::optional<Clock::time_point> lastSwap_;
};

}  // namespace sp::runtime
