// The `ads ...` commands of scenario scripts: the scripted advertising
// provider raises the event on the current advert (the newest object the game
// asked for), and its handlers run at once, between frames.
#pragma once

#include "app/scenario/ScenarioExtension.h"
#include "platform/headless/ScriptedAds.h"

namespace sp {

class AdCommands : public ScenarioExtension {
 public:
  explicit AdCommands(ScriptedAdProvider& ads) : ads_(ads) {}
  bool handles(std::string_view command) const override { return command == "ads"; }
  void run(const ExtensionCommand& command) override;

 private:
  ScriptedAdProvider& ads_;
};

}  // namespace sp
