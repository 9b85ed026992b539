// The mode-and-map states a player can start, as the career screens store
// them in "CurrentState": which mode and map scene each is, and how many
// levels it has (none for free mode).
//
//   const PlayableState* s = findPlayableState("TimeCity");  // nullptr when unknown
//   s->mode == "TimeMode", s->scene == 1, s->levels == 30
//   storeChoice(store, *s, 3);  engine.LoadScene(s->scene);
//   presetOfMode(s->mode) == HandlingPreset::SemiArcade
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/Store.h"
#include "platform/VehicleSettings.h"

namespace sp {

struct PlayableState {
  std::string_view state, mode;
  int scene;   // 1 city, 2 waterfront, 3 drift arena
  int levels;  // 0 for free mode
};

std::span<const PlayableState> playableStates();
const PlayableState* findPlayableState(std::string_view state);
// Writes what the map scene reads at its start: "CurrentGameMode",
// "CurrentState" and "CurrentLevel" (1 for free mode).
void storeChoice(Store& store, const PlayableState& state, int level);
// The handling preset the career screen selects with a mode: semi-arcade for
// "TimeMode", simulator for "ParkMode", drift for "DriftMode"; none for
// "FreeMode", whose two rides each choose their own.
std::optional<HandlingPreset> presetOfMode(std::string_view mode);

}  // namespace sp
