/*
 * Checks a state and level against the table of playable states and writes the accepted choice to
 * the store. Errors are CommandLineError, so they surface like any other bad argument.
 */
#include "app/PlayTarget.h"

#include <charconv>

#include "app/CommandLine.h"
#include "core/PlayableStates.h"

namespace sp {
namespace {

std::string stateList() {
  std::string out;
  for (const PlayableState& s : playableStates())
    out += (out.empty() ? "" : ", ") + std::string(s.state);
  return out;
}

}  // namespace

PlayTarget PlayTarget::parse(const std::string& state, const std::optional<std::string>& level) {
  const PlayableState* found = findPlayableState(state);
  if (!found) throw CommandLineError("unknown state " + state + "; one of " + stateList());
  PlayTarget t{state, std::string(found->mode), found->scene, 1};
  // Without a level the target keeps 1, even for a state that has none; only an explicit level is
  // refused there.
  if (!level) return t;
  if (found->levels == 0) throw CommandLineError(state + " has no levels");
  int n = 0;
  auto [end, error] = std::from_chars(level->data(), level->data() + level->size(), n);
  // Text such as 3x stops before the end and is refused, as are 0 and anything above the state's
  // count.
  if (error != std::errc() || end != level->data() + level->size() || n < 1 || n > found->levels)
    throw CommandLineError("level " + *level + " of " + state + " is not one of 1 to " +
                           std::to_string(found->levels));
  t.level = n;
  return t;
}

void PlayTarget::writeTo(Store& store) const { storeChoice(store, {state, mode, scene, 0}, level); }

}  // namespace sp
