/*
 * Looks at child 0 alone; a label on a later child is not found.
 */
#include "platform/Widgets.h"

namespace sp {

Label* Button::label() const {
  GameObject* first = gameObject().child(0);
  return first ? first->get<Label>() : nullptr;
}

}  // namespace sp
