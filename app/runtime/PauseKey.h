// The pause key (Esc, a pad's Start) in play: it works the on-screen pause
// and resume buttons, so pausing by key runs exactly what a click does (the
// game's clock stops, the pause panel shows, and back).
//
//   if (controls.takePauseRequest()) togglePause(engine);
//
// With the in-game options showing, the key clicks their "closeOptions"
// (back to the pause panel); with the pause panel showing, "resumeButton";
// otherwise "pauseButton". Outside play (the menu has none of them), or while
// the button cannot be pressed (a win, fail or tutorial panel is up), it does
// nothing.
#pragma once

#include "platform/Engine.h"

namespace sp {

// True when a button was clicked.
bool togglePause(Engine& engine);

}  // namespace sp
