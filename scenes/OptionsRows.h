// The options' rows, one layout on the menu's options screen (its general
// section) and in the pause panel's options, so the two never drift apart:
// the graphics quality buttons, the three on-screen control types with a
// picture of each, the sound and music toggles, and a back button, in a
// 1580 x 810 area from the top left of the panel they are built on.
//
// What differs by where the rows are shown is the wiring: which object runs
// the operations, which fields hold the checkmarks and toggles, and what the
// back button is called (the caller binds what it does).
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace sp {

struct OptionsRowsWiring {
  // Runs ChangeQuality, ChangeCheckMarkGraphic, ChangeCheckMarkDriving,
  // ChangeSound and ChangeMusic.
  GameObject& settings;
  GameObject& mobileControl;  // runs SetMobileControl
  std::vector<ObjectRef>& graphicCheckmarks;
  std::vector<ObjectRef>& drivingCheckmarks;
  Ref<Button>& soundButton;
  Ref<Button>& musicButton;
  const std::string& soundOnSprite;
  const std::string& musicOnSprite;
  std::string backName;
};

// The wiring into an options controller's fields (the menu's OptionsManager
// and the map's InGameCarSpawnManager name them alike).
template <class Controller>
OptionsRowsWiring optionsWiring(Controller& controller, GameObject& mobileControl,
                                std::string backName) {
  return {controller.gameObject(),      mobileControl,
          controller.graphicCheckmarks, controller.drivingCheckmarks,
          controller.soundButton,       controller.musicButton,
          controller.soundOnSprite,     controller.musicOnSprite,
          std::move(backName)};
}

// Builds the rows on `panel`; returns the back button.
Button& buildOptionsRows(Engine& e, GameObject& panel, const OptionsRowsWiring& wiring);

}  // namespace sp
