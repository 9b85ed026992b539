// Keeps frames evenly spaced when the display's vsync does not, and when the
// frames cannot keep up with the display.
//
// Some drivers return from a swap at once whatever the swap interval says
// (software rasterisers, virtual displays, some compositors); the frame rate
// then follows what each view costs to draw, and uneven frames read as
// stutter. The pacer holds each swap until a pacing period (less a little
// slack) has passed since the one before. Where vsync works and the frames
// fit, the swaps are already a period apart, so it never waits and cannot
// fall out of step with the display.
//
// While the frames fit in the display's period, that is the pacing period.
// When the views cost more than that, the pace follows what nine frames in
// ten of the last half second needed, so those swaps come evenly and only
// the slowest tenth run late, instead of every frame arriving whenever it is
// done. It never holds a frame past a 30th of a second; slower frames go as
// they come. It speeds up again once the frames need a tenth less, so a pace at
// the edge does not flicker, and one slow frame (a level loading) changes
// nothing. Under vsync, the display rounds the pace up to whole refreshes.
//
//   FramePacer pacer(window.refreshRate());
//   each frame:  ... draw ...
//                std::this_thread::sleep_for(pacer.wait(Clock::now()));
//                window.swap();
//
// Times come in as values, so the pacer itself never reads a clock.
#pragma once

#include <array>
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
  // The spacing of swaps it holds to now: the period or longer.
  Clock::duration pace() const { return pace_; }

 private:
  // Wakes from sleep are late by up to about this; vsync's own jitter is smaller.
  static constexpr std::chrono::microseconds kSlack{500};
  // About half a second of frames decides the pace.
  static constexpr size_t kRecentFrames = 30;

  void choosePace();

  Clock::duration period_;
  Clock::duration pace_ = period_;
  std::optional<Clock::time_point> lastSwap_;
  // Each frame's time from the swap before it to its wait: what it cost, unpaced.
  std::array<Clock::duration, kRecentFrames> recent_{};
  size_t recentCount_ = 0;
};

}  // namespace sp::runtime
