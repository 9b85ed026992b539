// The on-screen driving controls of a touch screen: buttons, pedals and a
// steering wheel under the player's fingers.
//
//   TouchControls touch;
//   touch.setControl(engine.vehicleSettings().control);
//   touch.setScreenSize(w, h);
//   on a touch:  if (touch.touch(event)) the finger is ours, not the UI's;
//   each frame:  touch.update(dt);  read pressed() and wheelSteer();
//                touch.appendQuads(w, h, list);
//
// Layouts, bottom corners of the screen inside its safe area (SafeArea.h).
// Sizes are the 1920 x 1080 reference frame's, scaled by the window's height,
// so a 19.5:9 phone's controls are as big as a 16:9 one's and a 4:3 tablet's
// no smaller; narrowed only where both sides would not fit across; and never
// so small that the smallest control is under kThumbInches across at the
// screen's density (a thumb's 48 px at a phone's baseline 160 dpi):
//   - TouchScreen (and Joystick, which has no stick of its own yet): left and
//     right arrows bottom-left;
//   - SteeringWheel: a wheel bottom-left that a finger grabs anywhere on it
//     and turns; its angle is the steer, full lock at kWheelLock, and it
//     springs back to centre when let go;
//   - Tilt: nothing on the left while a tilt sensor steers; the arrows when
//     there is none, so a touch-only player can still steer;
//   - every layout: gas and brake pedals bottom-right, handbrake above the
//     brake, NOS above the gas.
// Every finger is tracked by its id: one finger may steer while another holds
// the gas. A finger that lands on a control belongs to the controls until it
// lifts, even when it slides off (then it presses nothing), so the UI never
// sees half a gesture. The controls show from the first touch on and stay
// until hide() (the driver went back to keys or a pad).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/VehicleSettings.h"
#include "platform/runtime/ui/UiDrawList.h"
#include "platform/runtime/window/InputListener.h"

namespace sp::runtime {

enum class TouchControl { None, SteerLeft, SteerRight, Gas, Brake, Handbrake, Nos, Wheel };

// One control on screen; the wheel's rect is the square around its ring.
struct TouchButton {
  TouchControl control = TouchControl::None;
  Rect rect;
};

class TouchControls {
 public:
  static constexpr float kWheelLock = 120;  // degrees of wheel turn for full steer
  static constexpr float kThumbInches = 0.3f;
  static constexpr float kBaselineDpi = 160;

  // A new layout lets go of every finger, so nothing stays pressed under a moved button.
  void setControl(MobileControl control);
  MobileControl control() const { return control_; }
  // Whether a tilt sensor steers now (the Tilt layout then leaves out the arrows).
  void setTiltSteering(bool tilting);
  void setScreenSize(int width, int height);
  // The screen's pixels per inch; unknown (0 or less) keeps kBaselineDpi.
  void setDotsPerInch(float dpi);

  // Takes a finger that begins on a control, and every later event of it.
  // True when the event belongs to the controls.
  bool touch(const TouchEvent& event);
  bool holds(int64_t finger) const { return fingers_.count(finger) != 0; }
  bool shown() const { return shown_; }
  // Hides the controls and lets go of every finger.
  void hide();

  bool pressed(TouchControl control) const;
  // -1 .. 1 from the wheel's angle; 0 in layouts without a wheel.
  float wheelSteer() const { return wheelDegrees_ / kWheelLock; }
  // Springs the released wheel back to centre.
  void update(float seconds);

  // The controls of the current layout, for a window of that size.
  std::vector<TouchButton> layout(int width, int height) const;
  // Semi-transparent rounded controls, brighter while pressed; nothing while hidden.
  void appendQuads(int width, int height, UiDrawList& list) const;

 private:
  // Window pixels of one reference unit.
  float unit(float width, float height) const;
  TouchControl hit(float x, float y) const;
  Rect wheelBox() const;
  void turnWheel(float x, float y);
  void appendWheel(const Rect& box, UiDrawList& list) const;

  MobileControl control_ = MobileControl::TouchScreen;
  bool tilting_ = false;
  bool shown_ = false;
  int width_ = 1280, height_ = 720;
  float dpi_ = kBaselineDpi;
  std::map<int64_t, TouchControl> fingers_;  // what each finger down on the controls presses
  int64_t wheelFinger_ = 0;
  bool wheelHeld_ = false;
  float wheelDegrees_ = 0;
  float fingerDegrees_ = 0;  // the wheel finger's last angle around the hub
};

}  // namespace sp::runtime
