// What the window hears from the player, handed on as plain values.
//
// Window::pollEvents calls the listener's hooks in the order SDL delivered
// the events. Codes are SDL's own (SDL_Keycode and SDL_Scancode for keys,
// SDL_GameControllerButton and SDL_GameControllerAxis for pads), so a
// consumer that maps them includes SDL itself; positions are window pixels
// with the origin at the top-left. Every hook does nothing by default:
// override only what you consume.
#pragma once

#include <cstdint>

namespace sp::runtime {

struct KeyEvent {
  int32_t keycode = 0;   // SDL_Keycode: the key's meaning in the current layout
  int32_t scancode = 0;  // SDL_Scancode: where the key sits, for WASD-style bindings
  bool down = false;
  bool repeat = false;  // an auto-repeat of a held key
  uint16_t modifiers = 0;
};

struct MouseEvent {
  float x = 0, y = 0;
  int button = 0;  // 1 left, 2 middle, 3 right; 0 for motion
  bool down = false;
  bool fromTouch = false;  // synthesised by SDL from a finger, also reported as a TouchEvent
};

enum class TouchPhase { Began, Moved, Ended };

struct TouchEvent {
  int64_t finger = 0;  // stable while the finger stays down
  float x = 0, y = 0;
  TouchPhase phase = TouchPhase::Began;
};

struct ControllerButtonEvent {
  int32_t controller = 0;  // SDL joystick instance id
  int button = 0;
  bool down = false;
};

struct ControllerAxisEvent {
  int32_t controller = 0;
  int axis = 0;
  float value = 0;  // -1 .. 1 for sticks, 0 .. 1 for triggers
};

class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void onKey(const KeyEvent&) {}
  virtual void onMouseMove(const MouseEvent&) {}
  virtual void onMouseButton(const MouseEvent&) {}
  virtual void onMouseWheel(float /*dx*/, float /*dy*/) {}
  virtual void onTouch(const TouchEvent&) {}
  virtual void onControllerConnected(int32_t /*controller*/, bool /*connected*/) {}
  virtual void onControllerButton(const ControllerButtonEvent&) {}
  virtual void onControllerAxis(const ControllerAxisEvent&) {}
  // The drawable size changed (resize, fullscreen toggle).
  virtual void onResize(int /*width*/, int /*height*/) {}
  virtual void onFocus(bool /*focused*/) {}
  // The player closed the window; Window::closeRequested() is true from now on.
  virtual void onClose() {}
};

}  // namespace sp::runtime
