/*
 * Finds or starts an X display and undoes its change to DISPLAY at the end. The constructor first
 * tries the display the environment names; failing that, it spawns a server and blocks until a
 * number arrives through a pipe. A failed start is recorded in reason_, which available() tests,
 * rather than thrown.
 */
#include "tests/support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace sp::testkit {
namespace {

// Whether a local display ":N" accepts connections; remote names are trusted.
bool displayAnswers(const std::string& name) {
  if (name.empty()) return false;
  if (name[0] != ':') return true;
  // Drops the screen part: ":1.0" gives "1". Without a dot, npos - 1 still exceeds the length, so
  // substr takes the rest.
  std::string number = name.substr(1, name.find('.') - 1);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = "/tmp/.X11-unix/X" + number;
  if (path.size() >= sizeof(addr.sun_path)) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  close(fd);
  return ok;
}

// Reads the display number Xvfb writes once it is ready; empty on failure.
std::string readDisplayNumber(int fd) {
  std::string number;
  constexpr int kWaitMs = 15000;
  pollfd p{fd, POLLIN, 0};
  // The time limit restarts for each byte. A timeout or end of file before the newline discards
  // the digits read so far, so a partial number is never used.
  while (poll(&p, 1, kWaitMs) > 0) {
    char c;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  return {};
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
  if (const char* d = std::getenv("DISPLAY")) {
    hadDisplay_ = true;
    previousDisplay_ = d;
    if (displayAnswers(previousDisplay_)) return;
  }
  startXvfb(width, height);
}

void VirtualDisplay::startXvfb(int width, int height) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    reason_ = "no display: cannot make a pipe for Xvfb";
    return;
  }
  // The child inherits the write end under this same descriptor number.
  std::string fd = std::to_string(pipeFds[1]);
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                        screen.c_str(), "-nolisten",  "tcp",      nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // Xvfb chatters about keymaps on stderr; the tests' output stays readable.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int spawned =
      posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, a server that exits early would never show up as end of
  // file.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    // A failed spawn leaves the pid unspecified, and the destructor signals any positive one.
    server_ = -1;
    reason_ = "no display: DISPLAY is not set or does not answer, and Xvfb is not installed";
    return;
  }
  std::string number = readDisplayNumber(pipeFds[0]);
  close(pipeFds[0]);
  // server_ stays set here, so the destructor still stops and reaps the child.
  if (number.empty()) {
    reason_ = "no display: Xvfb did not start";
    return;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

VirtualDisplay::~VirtualDisplay() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  if (hadDisplay_)
    setenv("DISPLAY", previousDisplay_.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

}  // namespace sp::testkit
