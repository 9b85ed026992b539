// The `car ...` commands of scenario scripts: the scripted vehicle reports
// the speed, direction and drifting flag the script gives, is placed where
// the script puts it, and hits or skids when told.
#pragma once

#include <functional>

#include "app/scenario/ScenarioExtension.h"
#include "platform/headless/ScriptedVehicle.h"

namespace sp {

class CarCommands : public ScenarioExtension {
 public:
  // `engine` answers the running game's engine, which a restart replaces.
  CarCommands(std::function<Engine&()> engine, ScriptedVehiclePackage& vehicles)
      : engine_(std::move(engine)), vehicles_(vehicles) {}
  bool handles(std::string_view command) const override { return command == "car"; }
  void run(const ExtensionCommand& command) override;

 private:
  ScriptedVehicle& car() const;
  std::function<Engine&()> engine_;
  ScriptedVehiclePackage& vehicles_;
};

}  // namespace sp
