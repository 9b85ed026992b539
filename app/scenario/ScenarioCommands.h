// The scenario commands: each line's words become the action that runs it.
// A whole script is parsed before its first line runs, so a misspelt command
// or a bad number late in a script stops it before any frame is spent.
#pragma once

#include <functional>
#include <span>

#include "app/scenario/ScenarioSession.h"
#include "app/scenario/ScriptLexer.h"

namespace sp {

using ScenarioAction = std::function<void()>;

// Throws ScriptError for an unknown command or a badly formed argument.
// What only the running game can tell (whether PATH exists, which kind a
// field has) is checked when the action runs, and throws ScriptError then.
ScenarioAction parseCommand(std::span<const ScriptWord> words, ScenarioSession& session);

}  // namespace sp
