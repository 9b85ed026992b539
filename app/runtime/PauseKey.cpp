#include "app/runtime/PauseKey.h"

#include "platform/Bindings.h"
#include "platform/Widgets.h"

namespace sp {

bool togglePause(Engine& engine) {
  // Find sees active objects only: the resume button is found exactly while its panel shows.
  GameObject* target = engine.Find("resumeButton");
  if (!target) target = engine.Find("pauseButton");
  Button* button = target ? target->get<Button>() : nullptr;
  return button && click(*button);
}

}  // namespace sp
