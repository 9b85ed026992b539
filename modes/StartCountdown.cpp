/*
 * Moves a level from its countdown to its running clock and draws the countdown digit; the caller
 * owns all the state and passes it in each frame.
 */
#include "modes/StartCountdown.h"

#include <string>

#include "core/Format.h"

namespace sp {

bool tickStartClock(float dt, bool& started, float& clock, float& countdown) {
  if (started) {
    clock -= dt;
  } else {
    countdown -= dt;
  }
  // The overshoot is dropped: with 0.01 left and a dt of 0.02 the level starts, but the clock
  // first falls on the next call.
  if (countdown > 0 || started) return false;
  started = true;
  return true;
}

void showCountdownDigit(Label* label, float countdown, int& digit) {
  int shown = 0;
  if (countdown > 2 && countdown < 3) {
    shown = 3;
  } else if (countdown > 1 && countdown < 2) {
    shown = 2;
  } else if (countdown > 0 && countdown < 1) {
    shown = 1;
  }
  if (shown) {
    // At 1.96 seconds, shown is 2 and digit still 3, so the size snaps back once.
    if (label && digit == shown + 1) label->fontSize = kCountdownSize;
    digit = shown;
    if (label) label->fontSize += roundHalfEven((shown - countdown) * 5);
  }
  if (label) label->text = std::to_string(digit);
}

}  // namespace sp
