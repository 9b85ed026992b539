// The map scene's windows made modal (modes/ModalPanel.h): every panel on
// the canvas apart from the HUD blocks the pause button and hides the HUD's
// readouts while it shows, and the in-game options hide the pause panel
// they were opened from.
#pragma once

#include "platform/GameObject.h"

namespace sp {

// Call once every window of the scene is on the canvas.
void makeWindowsModal(GameObject& canvas, const GameObject& hud, GameObject& readouts,
                      GameObject& pauseButton, GameObject& pausePanel, GameObject& options);

}  // namespace sp
