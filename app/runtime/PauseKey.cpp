#include "app/runtime/PauseKey.h"

#include "platform/Bindings.h"
#include "platform/Widgets.h"

namespace sp {

bool togglePause(Engine& engine) {
  // Find sees active objects only: each button is found exactly while its
  // panel shows. Over the options the key goes back to the pause panel.
  GameObject* target = engine.Find("closeOptions");
  if (!target) target = engine.Find("resumeButton");
  if (!target) target = engine.Find("pauseButton");
  Button* button = target ? target->get<Button>() : nullptr;
  return button && click(*button);
}

}  // namespace sp
