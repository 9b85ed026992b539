// One tab of the menu's tab bar: pressing it shows its selected picture and
// gives every other tab its unselected one.
#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class ButtonScript : public Behaviour {
  SP_BEHAVIOUR(ButtonScript)

 public:
  std::string selectedImage;
  std::vector<std::string> otherNormalImage;  // same order as otherButtons
  Ref<Button> myButton;
  std::vector<Ref<Button>> otherButtons;

  void Start() override;
  void TaskOnClick();
};

}  // namespace sp
