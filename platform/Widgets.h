// Screen elements: labels, images, buttons and toggles.
//
// They hold what the player sees and can press; the renderer draws them from
// their object's Layout. A button's text is the label on its first child.
// Buttons and toggles run their bindings (target object, operation, argument)
// through the behaviour registry, so scene data wires them without code.
#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Value.h"

namespace sp {

enum class TextAlign { Left, Center, Right };

class Label : public Component {
 public:
  std::string text;
  int fontSize = 32;  // pixels in the 1080-high reference frame
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  float indent = 0;  // reference units at the left the text keeps clear of: an icon's room
};

class Image : public Component {
 public:
  std::string picture;  // picture name; the renderer draws it by name
  Color color{1, 1, 1, 1};
  float fillAmount = 1;  // 0 to 1: how much of its width is drawn, from the left (bars)
};

// One bound action: call `operation` of the behaviour on `target` that has it.
struct Binding {
  ObjectRef target;
  std::string operation;
  Value argument;  // empty for operations without one
};

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Binding> onClick;
  // The label on the first child, or nullptr.
  Label* label() const;
};

class Toggle : public Component {
 public:
  bool isOn = false;
  std::vector<Binding> onValueChanged;  // the new state is passed where the argument is empty
};

}  // namespace sp
