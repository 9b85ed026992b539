/*
 * Turns each trigger entry into one AddTime call on the time manager, whatever the collider is.
 */
#include "modes/CheckpointScript.h"

#include "modes/TimeModeManager.h"

namespace sp {

SP_DESCRIBE(CheckpointScript, 0) { c.field("timeManager", &CheckpointScript::timeManager); }

void CheckpointScript::OnTriggerEnter(const Contact&) { timeManager->AddTime(); }

}  // namespace sp
