/*
 * Binds a tab button to its own click operation at start; each click then repaints the tab bar.
 */
#include "menu/ButtonScript.h"

#include "menu/OptionsManager.h"

namespace sp {

SP_DESCRIBE(ButtonScript, 0) {
  c.field("selectedImage", &ButtonScript::selectedImage)
      .field("otherNormalImage", &ButtonScript::otherNormalImage)
      .field("myButton", &ButtonScript::myButton)
      .field("otherButtons", &ButtonScript::otherButtons);
  c.op("TaskOnClick", &ButtonScript::TaskOnClick);
}

void ButtonScript::Start() {
  // Bound by name, so this text must match the one given to c.op.
  if (Button* b = myButton.get())
    b->onClick.push_back({ObjectRef(&gameObject()), "TaskOnClick", {}});
}

void ButtonScript::TaskOnClick() {
  showPicture(myButton, selectedImage);
  // Stops at the shorter list, so a button without a paired picture keeps its own.
  for (size_t i = 0; i < otherButtons.size() && i < otherNormalImage.size(); ++i)
    showPicture(otherButtons[i], otherNormalImage[i]);
}

}  // namespace sp
