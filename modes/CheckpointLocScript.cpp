/*
 * Keeps a time on a scene object and reads it back, giving 0 for a null object or one without this
 * script.
 */
#include "modes/CheckpointLocScript.h"

namespace sp {

SP_DESCRIBE(CheckpointLocScript, 0) {
  c.field("checkpointGiveTime", &CheckpointLocScript::checkpointGiveTime);
}

float giveTime(const GameObject* location) {
  const auto* loc = location ? location->get<CheckpointLocScript>() : nullptr;
  return loc ? loc->checkpointGiveTime : 0;
}

}  // namespace sp
