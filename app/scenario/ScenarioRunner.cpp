/*
 * Turns script text into a list of bound actions, runs them, and folds what went wrong into one
 * exit status. Each line is lexed and parsed against the shared session, which the resulting
 * actions and the final quit also use. Errors travel as exceptions: the kind caught picks the
 * status, and the step's line number places the message.
 */
#include "app/scenario/ScenarioRunner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScriptError.h"
#include "app/scenario/ScriptLexer.h"

namespace sp {
namespace {

// A parsed line waiting to run; `text` is its own copy, kept for the verbose echo.
struct Step {
  int line;
  std::string text;
  ScenarioAction action;
};

// The result views the caller's text. For "  abc \r", first is 2 and the last kept index 4, so 3
// characters remain; a blank line gives an empty view.
std::string_view trimmed(std::string_view s) {
  size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, Store& store, ScenarioHooks hooks, std::ostream& out,
                               std::ostream& err)
    : session_(engine, store, std::move(hooks), out), out_(out), err_(err) {}

void ScenarioRunner::addExtension(std::unique_ptr<ScenarioExtension> extension) {
  session_.addExtension(std::move(extension));
}

void ScenarioRunner::setVerbose(bool verbose) {
  verbose_ = verbose;
  session_.engine().echoLog = verbose;
}

ScenarioStatus ScenarioRunner::run(std::string_view fileName, std::string_view script) {
  auto report = [&](int line, std::string_view message) {
    err_ << fileName << ':' << line << ": " << message << std::endl;
  };

  std::vector<Step> steps;
  int lineNumber = 0;
  for (size_t from = 0; from <= script.size();) {
    size_t newline = std::min(script.find('\n', from), script.size());
    std::string_view line = script.substr(from, newline - from);
    from = newline + 1;
    ++lineNumber;
    try {
      std::vector<ScriptWord> words = lexScriptLine(line);
      if (words.empty()) continue;
      steps.push_back({lineNumber, std::string(trimmed(line)), parseCommand(words, session_)});
    } catch (const std::exception& e) {
      report(lineNumber, e.what());
      return ScenarioStatus::CannotRun;
    }
  }

  ScenarioStatus status = ScenarioStatus::Passed;
  int lastLine = 0;
  for (const Step& step : steps) {
    if (verbose_) out_ << fileName << ':' << step.line << ": " << step.text << std::endl;
    lastLine = step.line;
    try {
      step.action();
      continue;
    } catch (const ExpectFailure& e) {
      // Handlers are tried in order, so this one precedes the general one to keep a failed expect
      // at status 1.
      report(step.line, e.what());
      status = ScenarioStatus::Failed;
    } catch (const std::exception& e) {
      report(step.line, e.what());
      status = ScenarioStatus::CannotRun;
    } catch (...) {
      report(step.line, "the line stopped with an error that says nothing more");
      status = ScenarioStatus::CannotRun;
    }
    break;
  }

  // The game closes however the script ended, so its quit steps save what the run did.
  try {
    session_.quitGame();
  } catch (const std::exception& e) {
    report(lastLine, std::string("the game did not quit cleanly: ") + e.what());
    // A failed quit only downgrades a pass; an earlier failure keeps its status.
    if (status == ScenarioStatus::Passed) status = ScenarioStatus::CannotRun;
  }
  return status;
}

ScenarioStatus ScenarioRunner::runFile(const std::string& path) {
  std::error_code ec;
  // With `ec` a missing path doesn't throw; it gives false and falls through to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    err_ << path << ": cannot read the script: it is a folder" << std::endl;
    return ScenarioStatus::CannotRun;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err_ << path << ": cannot read the script: " << std::strerror(errno) << std::endl;
    return ScenarioStatus::CannotRun;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    err_ << path << ": cannot read the script: " << std::strerror(errno) << std::endl;
    return ScenarioStatus::CannotRun;
  }
  return run(path, text);
}

}  // namespace sp
