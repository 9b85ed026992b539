// The scenario runner: the game's headless automation interface. It reads a
// script (see docs of the scenario format), drives the game frame by frame
// and checks what the player would see and what the game stores.
//
// A run parses the whole script first, so a line that cannot run stops it
// before any frame; then the lines run in order until the first that fails;
// then the game quits, as when a player closes it. It prints nothing but the
// one line for a failure, what `dump` asks for, and with verbose each line as
// it runs and the game's log.
//
// Parts of the game that arrive as their own pieces answer their commands
// through addExtension (see ScenarioExtension.h): `car ...` the vehicle,
// `ads ...` the advertising provider. Without one the runner still checks
// the line, then stops with a reason that names the missing part.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/scenario/ScenarioExtension.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/Engine.h"
#include "platform/Store.h"

namespace sp {

// The process's exit status for a run.
enum class ScenarioStatus {
  Passed = 0,     // every line ran and every expect held
  Failed = 1,     // an expect did not hold: FILE:LINE: expected ..., got ...
  CannotRun = 2,  // a line cannot run: FILE:LINE: <reason>
};

class ScenarioRunner {
 public:
  // `out` takes dumps and verbose lines, `err` the failure line.
  ScenarioRunner(Engine& engine, Store& store, ScenarioHooks hooks, std::ostream& out,
                 std::ostream& err);

  void addExtension(std::unique_ptr<ScenarioExtension> extension);
  // Echo each line before it runs, and the game's log as it is written.
  void setVerbose(bool verbose);

  // Runs one script; `fileName` names it in messages. A runner runs one
  // script: the game has quit when it returns.
  ScenarioStatus run(std::string_view fileName, std::string_view script);
  // Reads the file first; an unreadable one cannot run.
  ScenarioStatus runFile(const std::string& path);

 private:
  ScenarioSession session_;
  std::ostream& out_;
  std::ostream& err_;
  bool verbose_ = false;
};

}  // namespace sp
