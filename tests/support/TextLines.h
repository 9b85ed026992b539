// How many lines a text of messages holds, one message a line (tests only).
#pragma once

#include <algorithm>
#include <string>

namespace sp::testkit {

inline int lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace sp::testkit
