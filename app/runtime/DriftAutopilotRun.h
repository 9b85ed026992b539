// `skidpad --autopilot DriftCity 3` (or DriftWF, DriftDA): the DriftAutopilot
// drives the level on the real physics with the drift handling, as the menu
// picks it for drift mode, and prints the points it banked against the
// level's marks. Exit 0 when the level was won (the city's finish reached in
// time, an open level's clock run out at or above bronze) with at least one
// star, 1 when it was not.
#pragma once

#include "app/CommandLine.h"

namespace sp {

int runDriftAutopilot(const CommandLine& options);

}  // namespace sp
