// The `expect` checks: each reads one thing the player sees or the game
// stores and throws ExpectFailure, restating the check and what it found,
// when it does not hold.
#pragma once

#include "app/scenario/ScenarioCommands.h"

namespace sp {

// `args` holds the words after `expect`.
ScenarioAction parseExpect(ScriptArgs& args, ScenarioSession& session);

}  // namespace sp
