// The game in a window: SDL2 + OpenGL, the real physics beneath, the
// interface on top, sound through SDL_mixer.
//
// One loop turn per rendered frame: the window's events go to the screen
// elements and the driver controls; the driver's input goes to the car; the
// game's frame runs (scaled time from the real frame time, capped after a
// hitch); the physics catches up in fixed steps; sounds follow their
// sources; the renderer draws the scene and the interface. Closing the
// window, or the game asking to quit, runs the game's quit steps, which
// commit the store.
#pragma once

#include "app/CommandLine.h"

namespace sp {

// Runs until the player closes the window; the exit code of the process.
int runWindowed(const CommandLine& options);

}  // namespace sp
