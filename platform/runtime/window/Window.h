// The game's window: an SDL2 window with an OpenGL 3.3 core context.
//
//   Window window({.title = "Skidpad", .width = 1280, .height = 720});
//   while (!window.closeRequested()) {
//     window.pollEvents(&input);
//     ... draw ...
//     window.swap();
//   }
//
// Implements:
//   - a resizable window, F11 toggling desktop fullscreen (the key is not
//     passed on), vsync on unless the options turn it off (benchmarks);
//   - the GL 3.3 core context with a 24-bit depth buffer, current on the
//     creating thread, and the GL entry points loaded (GlApi.h);
//   - the event pump, handing keyboard, mouse, touch and game-controller
//     events to an InputListener; controllers are opened as they connect,
//     with the player's own mappings file read first;
//   - captureRgba() / savePng(): the frame drawn so far, read back from the
//     back buffer, so call them after drawing and before swap().
// Limits: one window per process; no high-DPI scaling (window and drawable
// pixels are the same); the constructor throws std::runtime_error with SDL's
// message when there is no display (SDL would fall back to drawing nowhere)
// or no GL 3.3 core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/window/InputListener.h"

struct SDL_Window;

namespace sp::runtime {

struct WindowOptions {
  std::string title = "Skidpad";
  // The name the desktop matches the window to its desktop file and icon by
  // (X11's WM_CLASS, Wayland's app id); SDL's own default, the program's file
  // name, when empty.
  std::string desktopId{};
  int width = 1280, height = 720;
  bool vsync = true;
  bool fullscreen = false;
  // A file of SDL gamepad mappings the player keeps, read when it exists; SDL
  // itself reads $SDL_GAMECONTROLLERCONFIG_FILE and $SDL_GAMECONTROLLERCONFIG.
  std::string controllerMappings{};
  // A depth buffer of the window's own, so a scene at full size draws straight
  // into it; without one a software rasteriser copies a scene drawn below the
  // window's size into it by its fast path (FrameTarget.h).
  bool depthBuffer = true;
};

class Window {
 public:
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; `listener` may be null.
  void pollEvents(InputListener* listener);
  bool closeRequested() const { return closeRequested_; }
  void requestClose() { closeRequested_ = true; }

  // The picture the desktop shows for the window: size x size RGBA, rows top to bottom.
  void setIcon(int size, const std::vector<uint8_t>& rgba);
  void setFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  bool hasDepthBuffer() const { return depthBuffer_; }
  void setVsync(bool vsync);

  // The drawable size in pixels.
  int width() const;
  int height() const;
  // The refresh rate of the display the window is on, in Hz; 0 when unknown.
  double refreshRate() const;
  // Pixels per inch of the display the window is on, across; 0 when the display does not say.
  float dotsPerInch() const;

  void swap();
  // The current back buffer, RGBA rows top to bottom, alpha forced opaque.
  std::vector<uint8_t> captureRgba() const;
  void savePng(const std::string& path) const;

  // Asks SDL, video started, for the context every game window gets (GL 3.3
  // core, double-buffered, 8-bit colour, 24-bit depth unless told otherwise);
  // for comparisons against a bare SDL window too.
  static void requestContext(bool depthBuffer = true);

 private:
  void open(const WindowOptions& options);
  void close();
  void handleControllerAdded(int deviceIndex, InputListener* listener);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool depthBuffer_ = true;
  bool closeRequested_ = false;
  bool controllersReady_ = false;
};

}  // namespace sp::runtime
