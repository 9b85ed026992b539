#include "app/PlayTarget.h"

#include <array>
#include <charconv>

#include "app/CommandLine.h"
#include "core/Keys.h"

namespace sp {
namespace {

struct PlayableState {
  std::string_view state, mode;
  int scene, levels;  // 0 levels: free mode
};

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

std::string stateList() {
  std::string out;
  for (const PlayableState& s : kStates) out += (out.empty() ? "" : ", ") + std::string(s.state);
  return out;
}

}  // namespace

PlayTarget PlayTarget::parse(const std::string& state, const std::optional<std::string>& level) {
  const PlayableState* found = nullptr;
  for (const PlayableState& s : kStates)
    if (s.state == state) found = &s;
  if (!found) throw CommandLineError("unknown state " + state + "; one of " + stateList());
  PlayTarget t{state, std::string(found->mode), found->scene, 1};
  if (!level) return t;
  if (found->levels == 0) throw CommandLineError(state + " has no levels");
  int n = 0;
  auto [end, error] = std::from_chars(level->data(), level->data() + level->size(), n);
  if (error != std::errc() || end != level->data() + level->size() || n < 1 || n > found->levels)
    throw CommandLineError("level " + *level + " of " + state + " is not one of 1 to " +
                           std::to_string(found->levels));
  t.level = n;
  return t;
}

void PlayTarget::writeTo(Store& store) const {
  store.setString(keys::CurrentGameMode, mode);
  store.setString(keys::CurrentState, state);
  store.setInt(keys::CurrentLevel, level);
}

}  // namespace sp
