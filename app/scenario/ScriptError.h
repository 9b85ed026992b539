// The two ways a scenario line stops a run. The runner turns them into the
// exit status and the one printed line: a line that cannot run (an unknown
// command, a bad argument, an object that is not there) exits 2, an expect
// that does not hold exits 1.
#pragma once

#include <stdexcept>
#include <string>

namespace sp {

// What is wrong with the line, said so the author can fix it.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ExpectFailure : public std::runtime_error {
 public:
  // `expected` restates the check as the script wrote it; `got` is what the game shows.
  ExpectFailure(const std::string& expected, const std::string& got)
      : std::runtime_error("expected " + expected + ", got " + got) {}
};

}  // namespace sp
