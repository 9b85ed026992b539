// A display to open windows on in tests and benchmarks; not part of the game.
//
//   VirtualDisplay display;
//   if (!display.available()) GTEST_SKIP() << display.reason();
//
// Implements:
//   - uses the session's X display when DISPLAY names one that answers;
//   - otherwise starts a private Xvfb (it picks a free display number itself,
//     reported through -displayfd), points DISPLAY at it for this process and
//     stops it again when the object goes;
//   - asks Mesa for its software rasteriser on a private Xvfb, so results do
//     not depend on the machine's GPU.
// Limits: X11 only (no Wayland, no EGL headless); one per process at a time.
#pragma once

#include <sys/types.h>

#include <string>

namespace sp::testkit {

class VirtualDisplay {
 public:
  explicit VirtualDisplay(int width = 1280, int height = 720);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool available() const { return reason_.empty(); }
  // Why no display could be had; empty when one is available.
  const std::string& reason() const { return reason_; }

 private:
  void startXvfb(int width, int height);

  std::string reason_;
  std::string previousDisplay_;
  bool hadDisplay_ = false;
  pid_t server_ = -1;
};

}  // namespace sp::testkit
