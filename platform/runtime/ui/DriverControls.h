// The player's hands on the car: keyboard, game controllers and the touch
// controls, folded into one VehicleInput.
//
//   DriverControls controls;
//   controls.setScreenSize(window.width(), window.height());
//   each frame:
//     window.pollEvents(&controls);
//     controls.setControl(engine.vehicleSettings().control);
//     controls.setTiltSteer(tilt.steer(controls.activePad()));
//     controls.update(dt);
//     cars.input() = controls.current();
//     if (controls.takePauseRequest()) togglePause(engine);
//     controls.appendQuads(w, h, list);
//
// Keyboard: the keys of KeyBindings.h (by default the arrows, or W A S D
// found by where they sit, so an AZERTY board drives with Z Q S D, throttle,
// brake and steer; Space is the handbrake, either Shift NOS); Esc asks for
// pause or resume. Keys steer
// through a ramp (full lock after kSteerRampSeconds, back to centre faster)
// and the throttle rises over kThrottleRampSeconds; brakes bite at once.
//
// Game controllers (SDL's mapping, Xbox names): left stick X steers past a
// dead zone of kStickDeadZone, the right trigger is the throttle, the left
// trigger brakes and then reverses, B (the right face button) is the
// handbrake, the right shoulder NOS, Start pauses. A is left to the
// interface, which presses the focused button with it.
// With several pads, the one used last drives.
//
// Touch: TouchControls.h, in the layout of the chosen mobile control type.
// A touch shows them, a key or pad press hides them. The mouse (its left
// button) works them like a finger while they show; clicks synthesised from
// fingers are ignored, the finger itself already counted. handleTouch and
// handleMouseButton tell whether the controls took the event, so a UI that
// shares the window leaves those fingers alone.
//
// Sources combine: the strongest absolute steer wins, the throttle is the
// largest of the sources, and any brake wins over any throttle.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/VehicleSettings.h"
#include "platform/runtime/physics/VehicleInput.h"
#include "platform/runtime/ui/KeyBindings.h"
#include "platform/runtime/ui/TouchControls.h"
#include "platform/runtime/ui/UiDrawList.h"
#include "platform/runtime/window/InputListener.h"

namespace sp::runtime {

class DriverControls : public InputListener {
 public:
  static constexpr float kSteerRampSeconds = 0.3f;    // centre to full lock
  static constexpr float kCentreRampSeconds = 0.15f;  // full lock back to centre
  static constexpr float kThrottleRampSeconds = 0.2f;
  static constexpr float kStickDeadZone = 0.15f;
  static constexpr float kTriggerDeadZone = 0.05f;
  static constexpr int64_t kMouseFinger = -1;  // the id the mouse takes among fingers

  void onKey(const KeyEvent& key) override;
  void onMouseMove(const MouseEvent& mouse) override;
  void onMouseButton(const MouseEvent& mouse) override { handleMouseButton(mouse); }
  void onTouch(const TouchEvent& touch) override { handleTouch(touch); }
  void onControllerConnected(int32_t controller, bool connected) override;
  void onControllerButton(const ControllerButtonEvent& button) override;
  void onControllerAxis(const ControllerAxisEvent& axis) override;
  void onResize(int width, int height) override { touch_.setScreenSize(width, height); }
  // Keys held while the window is away would never hear their release.
  void onFocus(bool focused) override;

  // True when the event went to the on-screen controls.
  bool handleTouch(const TouchEvent& touch);
  bool handleMouseButton(const MouseEvent& mouse);

  void setControl(MobileControl control) { touch_.setControl(control); }
  // New keys take effect at once; a key held across the change is let go.
  void setBindings(const KeyBindings& bindings) {
    bindings_ = bindings;
    keys_ = {};
  }
  const KeyBindings& bindings() const { return bindings_; }
  // What a tilt sensor reads (TiltSensor.h); it steers in the Tilt control type only.
  void setTiltSteer(std::optional<float> steer);
  void setScreenSize(int width, int height) { touch_.setScreenSize(width, height); }
  void setDotsPerInch(float dpi) { touch_.setDotsPerInch(dpi); }

  // Moves the ramps on by a frame.
  void update(float seconds);
  VehicleInput current() const;
  // Whether Esc or Start was pressed since the last call.
  bool takePauseRequest();
  // The SDL instance id of the pad that drives, or -1.
  int32_t activePad() const { return activePad_; }

  const TouchControls& touch() const { return touch_; }
  void appendQuads(int width, int height, UiDrawList& list) const {
    touch_.appendQuads(width, height, list);
  }

 private:
  struct Keys {
    bool up = false, down = false, left = false, right = false, handbrake = false, nos = false;
  };
  struct Pad {
    float steer = 0, throttle = 0, brake = 0;
    bool handbrake = false, nos = false;
  };
  const Pad* drivingPad() const;
  void usedKeysOrPad();

  KeyBindings bindings_;
  Keys keys_;
  std::map<int32_t, Pad> pads_;
  int32_t activePad_ = -1;
  TouchControls touch_;
  std::optional<float> tilt_;
  bool mouseDown_ = false;
  bool pauseRequested_ = false;
  float rampedSteer_ = 0;     // keys and on-screen arrows
  float rampedThrottle_ = 0;  // keys and the gas pedal
};

}  // namespace sp::runtime
