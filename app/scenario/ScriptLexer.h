// Splitting a scenario line into words.
//
// Words are separated by white space and `#` starts a comment. A word in
// double quotes may hold spaces, `#` and the escapes \" \\ and \n; it must
// stand apart from its neighbours. Whether a word was quoted is kept: an
// expected store value that is quoted is a text, otherwise a number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sp {

struct ScriptWord {
  std::string text;
  bool quoted = false;
  friend bool operator==(const ScriptWord&, const ScriptWord&) = default;
};

// The words of one line; none for a blank or comment line. Throws ScriptError
// for a quote that is not closed, an unknown escape or a quote glued to a word.
std::vector<ScriptWord> lexScriptLine(std::string_view line);

}  // namespace sp
