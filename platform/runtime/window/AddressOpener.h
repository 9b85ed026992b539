// Opens an address in the desktop's own handler (a browser for a web page)
// through xdg-open. The address travels as one argument of the program, never
// through a shell, so no character in it can run a command; one that starts
// with '-' would read as an option and is refused, as is an empty one.
#pragma once

#include <string>

namespace sp::runtime {

// Starts xdg-open and returns at once; false, with a line on stderr, when the
// address is refused or the program cannot start. The child is reaped in the
// background.
bool openAddress(const std::string& address);

}  // namespace sp::runtime
