// The countdown before a level's clock runs, as time and drift mode show it:
// "3", "2" and "1" over three seconds on the countdown label, then the
// level's clock takes over.
#pragma once

#include "platform/Widgets.h"

namespace sp {

inline constexpr int kCountdownSize = 80;  // the digit's font size as each second begins

// Runs the countdown by `dt` seconds while the level has not started, its
// clock after; true on the frame the countdown runs out and `started` turns on.
bool tickStartClock(float dt, bool& started, float& clock, float& countdown);

// Writes the digit for `countdown` seconds left: it swells through each second
// and snaps back to kCountdownSize when the next digit comes. `digit` keeps
// the digit shown from frame to frame (3 at the start).
void showCountdownDigit(Label* label, float countdown, int& digit);

}  // namespace sp
