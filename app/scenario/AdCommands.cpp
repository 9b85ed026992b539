/*
 * Turns a scripted `ads` action into the matching event call on the advert provider, and into a
 * script error when the provider reports that nothing was raised.
 */
#include "app/scenario/AdCommands.h"

#include "app/scenario/ScriptError.h"

namespace sp {

void AdCommands::run(const ExtensionCommand& c) {
  auto text = [&] { return std::get<std::string>(c.args.at(0)); };
  // An action matching none of the names falls through to raiseClosed().
  bool raised = c.action == "loaded"        ? ads_.raiseLoaded()
                : c.action == "failed"      ? ads_.raiseFailedToLoad(text())
                : c.action == "opening"     ? ads_.raiseOpening()
                : c.action == "show-failed" ? ads_.raiseFailedToShow(text())
                : c.action == "reward"      ? ads_.raiseReward()
                                            : ads_.raiseClosed();
  if (!raised)
    throw ScriptError("no advert to raise " + c.action + " on: the game has asked for none yet");
}

}  // namespace sp
