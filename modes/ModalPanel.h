// One window of play at a time: the pause panel, its options, the win and
// fail panels and the tutorials each carry a ModalPanel.
//
// While a modal panel shows, the buttons it blocks (the pause button) cannot
// be pressed, so the pause key and a click on the pause button do nothing
// over a result panel or a tutorial. A panel opened from another (the
// options from the pause panel) hides its opener while it shows and brings
// it back when it closes. The driving screen's readouts (`covered`, the
// HUD) step aside while any modal panel shows, so a window never lies over
// the speed, the mode's figure or the money display, and come back when the
// last one closes; the window's touch controls ask modalPanelShows and step
// aside too. All of it happens the moment the panel is shown or hidden
// (OnEnable, OnDisable), never a frame late.
#pragma once

#include <vector>

#include "platform/Registry.h"

namespace sp {

class ModalPanel : public Behaviour {
  SP_BEHAVIOUR(ModalPanel)

 public:
  ObjectRef opener;                // hidden while this panel shows; none for most
  std::vector<ObjectRef> blocked;  // buttons that are not interactable while it shows
  ObjectRef covered;               // hidden while this or another modal panel shows

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool hidOpener_ = false;
};

// Whether a modal panel shows now.
bool modalPanelShows(const Engine& engine);

}  // namespace sp
