/*
 * Gives every direct child of the canvas except the HUD a ModalPanel that knows the pause button
 * and readouts.
 */
#include "scenes/ModalWindows.h"

#include "modes/ModalPanel.h"

namespace sp {

void makeWindowsModal(GameObject& canvas, const GameObject& hud, GameObject& readouts,
                      GameObject& pauseButton, GameObject& pausePanel, GameObject& options) {
  for (GameObject* window : canvas.children()) {
    // Compared by address, so pass the canvas's own HUD object.
    if (window == &hud) continue;
    ModalPanel& modal = window->add<ModalPanel>();
    modal.blocked.emplace_back(&pauseButton);
    modal.covered = &readouts;
    if (window == &options) modal.opener = &pausePanel;
  }
}

}  // namespace sp
