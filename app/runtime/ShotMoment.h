// A moment of play a screenshot waits for (`--screenshot FILE --until win`):
//
//   slide       the player's car has slid for kSlideFrames in a row: skid
//               marks behind it, smoke from its tyres, the drift score running;
//   checkpoint  time mode's first checkpoint passed: its "+N s" pop-up shows;
//   win, fail   the level's win or fail panel shows (any mode).
//
//   ShotMoment moment("win");
//   after each frame of play: moment.update(engine);
//   draw the frame only once moment.drawing(); take the picture once moment.settled()
//
// Until the moment the frames need not be drawn: play runs on its fixed step
// either way, which keeps a long wait (a level's clock running out) short.
// The win panel's tally then runs to its end, and a few frames more are
// drawn so the chase camera settles; a slide is taken while it lasts.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace sp {

class ShotMoment {
 public:
  static constexpr int kFrameLimit = 6000;  // frames waited for it when --frames does not say
  static constexpr int kSlideFrames = 45;

  // One of slide, checkpoint, win, fail (CommandLine checks the name).
  explicit ShotMoment(std::string name);
  const std::string& name() const { return name_; }

  void update(const Engine& engine);
  bool reached() const { return reachedAt_ >= 0; }
  // Whether this frame is drawn: from when the picture stops changing (a
  // panel's tally over), for the chase camera to settle behind the car.
  bool drawing() const { return settledAt_ >= 0; }
  bool settled() const;

 private:
  bool comes(const Engine& engine);

  std::string name_;
  int frame_ = 0;
  int reachedAt_ = -1;
  int settledAt_ = -1;  // when what the moment shows stopped changing
  int slidingFrames_ = 0;
};

}  // namespace sp
