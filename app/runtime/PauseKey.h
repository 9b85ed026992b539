// The pause key (Esc, a pad's Start) in play: it works the on-screen pause
// and resume buttons, so pausing by key runs exactly what a click does (the
// game's clock stops, the pause panel shows, and back).
//
//   if (controls.takePauseRequest()) togglePause(engine);
//
// With the pause panel showing, the key clicks "resumeButton"; otherwise
// "pauseButton". Outside play (the menu has neither), or while the button
// cannot be pressed, it does nothing.
#pragma once

#include "platform/Engine.h"

namespace sp {

// True when a button was clicked.
bool togglePause(Engine& engine);

}  // namespace sp
