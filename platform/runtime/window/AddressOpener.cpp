/*
 * Hands an address to xdg-open as a separate process, without waiting for it to finish or learning
 * whether it succeeded.
 */
#include "platform/runtime/window/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <iostream>
#include <thread>

extern char** environ;

namespace sp::runtime {

bool openAddress(const std::string& address) {
  if (address.empty() || address.front() == '-') {
    std::cerr << "skidpad: not opening the address \"" << address
              << "\": it is empty or reads as an option\n";
    return false;
  }
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  // Returns an error number directly, so the message uses that value and not errno.
  int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    std::cerr << "skidpad: cannot open " << address << ": xdg-open did not start ("
              << std::strerror(error) << ")\n";
    return false;
  }
  // Without a waitpid the finished child would stay a zombie; waiting here would block the caller.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace sp::runtime
