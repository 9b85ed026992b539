/*
 * Holds the fixed table of startable states, looks them up by name, writes a chosen one to the
 * store and maps a mode to its handling preset. A caller finds a state first, then passes it with
 * a level to storeChoice.
 */
#include "core/PlayableStates.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/Keys.h"

namespace sp {
namespace {

constexpr std::array<PlayableState, 10> kStates{{
    {"TimeCity", "TimeMode", 1, 30},
    {"TimeWF", "TimeMode", 2, 10},
    {"TimeDA", "TimeMode", 3, 10},
    {"ParkCity", "ParkMode", 1, 30},
    {"DriftCity", "DriftMode", 1, 10},
    {"DriftWF", "DriftMode", 2, 30},
    {"DriftDA", "DriftMode", 3, 30},
    {"FreeCity", "FreeMode", 1, 0},
    {"FreeWF", "FreeMode", 2, 0},
    {"FreeDA", "FreeMode", 3, 0},
}};

}  // namespace

std::span<const PlayableState> playableStates() { return kStates; }

// The match is exact, and the pointer leads into the static table, so it stays valid.
const PlayableState* findPlayableState(std::string_view state) {
  auto found = std::find_if(kStates.begin(), kStates.end(),
                            [&](const PlayableState& s) { return s.state == state; });
  return found == kStates.end() ? nullptr : &*found;
}

// The level is stored as given, so the caller keeps it within the state's range.
void storeChoice(Store& store, const PlayableState& state, int level) {
  store.setString(keys::CurrentGameMode, std::string(state.mode));
  store.setString(keys::CurrentState, std::string(state.state));
  store.setInt(keys::CurrentLevel, level);
}

std::optional<HandlingPreset> presetOfMode(std::string_view mode) {
  if (mode == "TimeMode") return HandlingPreset::SemiArcade;
  if (mode == "ParkMode") return HandlingPreset::Simulator;
  if (mode == "DriftMode") return HandlingPreset::Drift;
  return std::nullopt;
}

}  // namespace sp
