/*
 * Owns an SDL window with its OpenGL 3.3 core context, and turns SDL's event queue into listener
 * calls. Construction starts the SDL subsystems, then opens the window, makes the context and
 * loads the GL pointers, in that order because each step needs the one before; close() undoes it.
 * After that a caller polls events, draws and swaps, and can read the back buffer out as an image.
 * Close requests and fullscreen changes are also kept as state, so they work without a listener.
 */
#include "platform/runtime/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/runtime/window/GlApi.h"
#include "platform/runtime/window/PngWriter.h"

namespace sp::runtime {
namespace {

using namespace sp::gl;

// SDL_GetError() holds the latest SDL error, so call this before another SDL call can replace it.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// Raw values run from -32768 to 32767. 32767 gives 1, while -32768 gives about -1.00003, which the
// max raises to -1.
float axisValue(int16_t raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

}  // namespace

Window::Window(const WindowOptions& options) {
  // SDL reads these when it makes the window; a value the player set stays.
  if (!options.desktopId.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", options.desktopId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.desktopId.c_str(), 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start SDL video");
  // Without a display SDL falls back to drawing nowhere: the game would run
  // unseen. An SDL_VIDEODRIVER the caller chose is taken as meant.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    // The destructor does not run when the constructor throws, so the video subsystem is shut down
    // here by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display to open the window on (SDL found only its '" + driver +
                             "' video driver); start the game from a desktop session, or use "
                             "--headless");
  }
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");  // TiltSensor reads it, no fake pad
  // A missing joystick layer must not keep the game from starting.
  controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // With an error code, exists() reports a failed lookup as false instead of throwing, so an
  // unreadable path just skips the mappings.
  std::error_code missing;
  if (controllersReady_ && !options.controllerMappings.empty() &&
      std::filesystem::exists(options.controllerMappings, missing) &&
      SDL_GameControllerAddMappingsFromFile(options.controllerMappings.c_str()) < 0)
    std::cerr << "skidpad: gamepad mappings " << options.controllerMappings
              << " not read: " << SDL_GetError() << "\n";
  // open() can fail after the window or context exists. No destructor follows a throwing
  // constructor, so close() must release them here.
  try {
    open(options);
  } catch (...) {
    close();
    throw;
  }
}

Window::~Window() { close(); }

// SDL applies these attributes when the window and context are created, so setting them later
// would not change an open window.
void Window::requestContext(bool depthBuffer) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBuffer ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

void Window::open(const WindowOptions& options) {
  requestContext(options.depthBuffer);
  window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window_) fail("cannot open the window");
  // Also makes the new context current, which loadGl(), the depth query and the swap interval
  // below all rely on.
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) fail("cannot create an OpenGL 3.3 core context");
  loadGl();
  // What the driver gave, which may be more than was asked for.
  int depthBits = 0;
  depthBuffer_ = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 && depthBits > 0;
  setVsync(options.vsync);
  if (options.fullscreen) setFullscreen(true);
}

void Window::setIcon(int size, const std::vector<uint8_t>& rgba) {
  // A size of 32 needs exactly 32 * 32 * 4 = 4096 bytes; with any other length the surface could
  // read past the buffer, so the icon is left unchanged.
  if (size <= 0 || rgba.size() != static_cast<size_t>(size) * static_cast<size_t>(size) * 4) return;
  // The surface borrows the pixels instead of copying them, so it must not outlive rgba.
  // SDL_SetWindowIcon makes its own copy, which is why it can be freed straight after.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;  // the desktop's generic icon is no reason to stop
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

// Copes with a half-finished open() by testing each handle. The context goes before its window,
// and the controller subsystem is quit only if it started, since SDL counts starts and quits.
void Window::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | (controllersReady_ ? SDL_INIT_GAMECONTROLLER : 0));
}

void Window::setFullscreen(bool fullscreen) {
  // The flag follows only a successful change, so the next F11 toggles from the mode the window is
  // really in.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = fullscreen;
}

void Window::setVsync(bool vsync) {
  // Adaptive vsync first: a late frame tears instead of halving the rate.
  if (vsync && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

int Window::width() const {
  int w = 0, h = 0;
  // This is the size in drawable pixels, the unit glReadPixels uses, and not SDL's window size.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

double Window::refreshRate() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  // Zero means unknown, which FramePacer takes as 60 Hz.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

float Window::dotsPerInch() const {
  float across = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &across, nullptr) != 0) return 0;
  return across;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::handleControllerAdded(int deviceIndex, InputListener* listener) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // SDL sends a pad's events only once it is opened. The handle is not stored: removal finds it
  // again by instance id, the number the listener gets, whereas deviceIndex is only a position in
  // the current device list.
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (listener) listener->onControllerConnected(id, true);
}

// Drains the whole queue before returning. The listener may be null: closing, F11 and the opening
// and closing of pads are still handled.
void Window::pollEvents(InputListener* listener) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        if (listener) listener->onClose();
        break;
      case SDL_WINDOWEVENT:
        if (!listener) break;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) listener->onResize(width(), height());
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) listener->onFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) listener->onFocus(false);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Both press and release of F11 are kept from the listener, and auto-repeat is ignored so
        // that holding the key toggles once.
        if (e.key.keysym.sym == SDLK_F11) {
          if (e.type == SDL_KEYDOWN && !e.key.repeat) setFullscreen(!fullscreen_);
          break;
        }
        if (listener)
          listener->onKey({e.key.keysym.sym, e.key.keysym.scancode, e.type == SDL_KEYDOWN,
                           e.key.repeat != 0, e.key.keysym.mod});
        break;
      case SDL_MOUSEMOTION:
        if (listener)
          listener->onMouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), 0,
                                 false, e.motion.which == SDL_TOUCH_MOUSEID});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (listener)
          listener->onMouseButton({static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                   e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                                   e.button.which == SDL_TOUCH_MOUSEID});
        break;
      case SDL_MOUSEWHEEL:
        if (listener) listener->onMouseWheel(e.wheel.preciseX, e.wheel.preciseY);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!listener) break;
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        // Finger positions come normalised to the window.
        int w = 0, h = 0;
        // Uses the window size, not the drawable size, so touches share the mouse's units: 0.5
        // across a 1280 wide window gives 640.
        SDL_GetWindowSize(window_, &w, &h);
        listener->onTouch({e.tfinger.fingerId, e.tfinger.x * static_cast<float>(w),
                           e.tfinger.y * static_cast<float>(h), phase});
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        handleControllerAdded(e.cdevice.which, listener);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // The event carries an instance id here, not a device index. The lookup is null for a pad
        // that was never opened, yet the listener is still told.
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
          SDL_GameControllerClose(pad);
        if (listener) listener->onControllerConnected(e.cdevice.which, false);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (listener)
          listener->onControllerButton(
              {e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN});
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (listener)
          listener->onControllerAxis({e.caxis.which, e.caxis.axis, axisValue(e.caxis.value)});
        break;
      default:
        break;
    }
  }
}

// Call it after drawing and before swap(), because the back buffer's contents are undefined after
// a swap. It leaves framebuffer 0 bound for reading and the pack alignment at 1.
std::vector<uint8_t> Window::captureRgba() const {
  int w = width(), h = height();
  size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> flipped(row * static_cast<size_t>(h));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Keeps rows tightly packed whatever was set before: at width 3 a row is 12 bytes, and an
  // alignment of 8 would pad it to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  // GL reads bottom row first.
  std::vector<uint8_t> rgba(flipped.size());
  // With h = 720, output row 0 comes from row 719 and output row 719 from row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(flipped.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(h - 1 - y)), row,
                rgba.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(y)));
  // Alpha left by blending would make parts of the saved image see-through, so each pixel is made
  // opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return rgba;
}

void Window::savePng(const std::string& path) const {
  // A drawable with no area makes writePng throw.
  writePng(path, width(), height(), captureRgba());
}

}  // namespace sp::runtime
