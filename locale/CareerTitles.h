// The career screen's titles in the nine languages: the mode list, each mode
// and each mode on each map.
#pragma once

#include <string_view>

#include "locale/Texts.h"

namespace sp::texts {

extern const TextRow GameModes;
// The title of a mode word ("Free", "Time", "Park", "Drift"), or nullptr.
const TextRow* modeTitle(std::string_view modeWord);
// The title of a mode word on a map code ("City", "WF", "DA"), or nullptr
// where the mode has no such map.
const TextRow* mapTitle(std::string_view modeWord, std::string_view mapCode);

}  // namespace sp::texts
