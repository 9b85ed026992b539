// The seam for command families that belong to other parts of the game: the
// scripted vehicle answers `car ...` and the scripted advertising provider
// answers `ads ...`. The runner parses and checks those lines itself, so a
// script fails on a bad argument whether or not the part is built in; it then
// hands the checked command to the extension that handles its first word.
//
//   class ScriptedVehicle : public ScenarioExtension {
//     bool handles(std::string_view command) const override { return command == "car"; }
//     void run(const ExtensionCommand& c) override {
//       if (c.action == "speed") speedKmh_ = std::get<float>(c.args[0]);
//       ...
//     }
//   };
//   runner.addExtension(std::make_unique<ScriptedVehicle>(...));
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace sp {

// One checked line, such as `car position 1 2 3`: command "car", action
// "position", args {Vec3{1, 2, 3}}. Arguments arrive in the kinds the
// command's form gives: speed a float, position and rotation a Vec3 (degrees
// for rotation), drifting a bool, direction and skid an int, the texts of
// `ads failed` and `ads show-failed` a string.
struct ExtensionCommand {
  std::string command;
  std::string action;
  std::vector<Value> args;
};

class ScenarioExtension {
 public:
  virtual ~ScenarioExtension() = default;
  virtual bool handles(std::string_view command) const = 0;
  // Runs between frames, like every scenario command. Throws ScriptError when
  // the command cannot run now (no car spawned, no advert waiting).
  virtual void run(const ExtensionCommand& command) = 0;
};

}  // namespace sp
