/*
 * Turns input events into held state and folds that state into one VehicleInput. The event
 * handlers only record what is held, for the keys, for each pad and for the touch controls; update
 * then moves the keyboard and touch ramps on by a frame, and current reads everything without
 * changing it. Pad values skip the ramps. Key and pad use hides the touch controls, and a pause
 * request waits in a flag until it is taken.
 */
#include "platform/runtime/ui/DriverControls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace sp::runtime {
namespace {

// Moves `value` towards `target` by at most `rate` per second.
float approach(float value, float target, float rate, float seconds) {
  // A full-lock ramp of 0.3 s moves about 0.056 in a frame of 1/60 s; the clamp stops it exactly
  // on the target.
  float step = rate * seconds;
  return std::clamp(target, value - step, value + step);
}

// 0 inside the dead zone, then rising to 1 at the end of the travel, so the
// first movement past the zone is a gentle one and not a jump to the zone's value.
float pastDeadZone(float value, float zone) {
  // With a zone of 0.15, a stick at 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
  if (!(std::abs(value) > zone)) return 0;  // also a NaN
  return std::copysign(std::min(1.0f, (std::abs(value) - zone) / (1 - zone)), value);
}

float strongest(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

void DriverControls::onKey(const KeyEvent& key) {
  // Any key press counts here, even Esc or a key with no binding.
  if (key.down) usedKeysOrPad();
  if (key.keycode == SDLK_ESCAPE) {
    // Repeats are left out, so holding Esc asks for pause once and does not toggle it over and
    // over.
    if (key.down && !key.repeat) pauseRequested_ = true;
    return;
  }
  std::optional<KeyAction> action = bindings_.actionOf(key);
  if (!action) return;
  // Indexed by the value of KeyAction, so the order here must match that enum.
  bool* const held[kKeyActions] = {&keys_.up,    &keys_.down,      &keys_.left,
                                   &keys_.right, &keys_.handbrake, &keys_.nos};
  *held[static_cast<int>(*action)] = key.down;
}

bool DriverControls::handleTouch(const TouchEvent& touch) { return touch_.touch(touch); }

bool DriverControls::handleMouseButton(const MouseEvent& mouse) {
  if (mouse.fromTouch || mouse.button != SDL_BUTTON_LEFT) return false;
  if (mouse.down) {
    if (!touch_.shown()) return false;
    // Remembers whether the controls took the press; moves and the release are passed on only if
    // they did, so a click that began elsewhere stays with the interface.
    mouseDown_ = touch_.touch({kMouseFinger, mouse.x, mouse.y, TouchPhase::Began});
    return mouseDown_;
  }
  if (!mouseDown_) return false;
  mouseDown_ = false;
  return touch_.touch({kMouseFinger, mouse.x, mouse.y, TouchPhase::Ended});
}

void DriverControls::onMouseMove(const MouseEvent& mouse) {
  if (mouseDown_ && !mouse.fromTouch)
    touch_.touch({kMouseFinger, mouse.x, mouse.y, TouchPhase::Moved});
}

void DriverControls::onControllerConnected(int32_t controller, bool connected) {
  if (connected) {
    // Adds a pad at rest, or leaves an already known one as it is.
    pads_[controller];
    return;
  }
  pads_.erase(controller);
  if (activePad_ == controller) activePad_ = -1;
}

void DriverControls::onControllerButton(const ControllerButtonEvent& button) {
  Pad& pad = pads_[button.controller];
  // Only a press takes over the car; a release is still recorded below, so a pad that lost the car
  // keeps no stale button.
  if (button.down) {
    activePad_ = button.controller;
    usedKeysOrPad();
  }
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_B:
      pad.handbrake = button.down;
      break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      pad.nos = button.down;
      break;
    case SDL_CONTROLLER_BUTTON_START:
      if (button.down) pauseRequested_ = true;
      break;
    default:
      break;
  }
}

void DriverControls::onControllerAxis(const ControllerAxisEvent& axis) {
  Pad& pad = pads_[axis.controller];
  float value = 0;
  switch (axis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      // Stored even when it is 0, so a stick back in its dead zone stops steering.
      value = pad.steer = pastDeadZone(axis.value, kStickDeadZone);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      value = pad.throttle = std::max(0.0f, pastDeadZone(axis.value, kTriggerDeadZone));
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      value = pad.brake = std::max(0.0f, pastDeadZone(axis.value, kTriggerDeadZone));
      break;
    default:
      return;
  }
  // A stick resting in its dead zone, or a trigger let go, does not take the car from another pad.
  if (value != 0) {
    activePad_ = axis.controller;
    usedKeysOrPad();
  }
}

void DriverControls::onFocus(bool focused) {
  if (focused) return;
  keys_ = {};
  // The pads stay in the map and the active one stays active, but each reads as at rest until its
  // next event. The ramps are not reset here; they run down in later updates.
  for (auto& [id, pad] : pads_) pad = {};
  touch_.hide();
  mouseDown_ = false;
}

void DriverControls::usedKeysOrPad() {
  touch_.hide();
  // Forgets the mouse press too, so its later moves and release do not reach the hidden controls.
  mouseDown_ = false;
}

void DriverControls::setTiltSteer(std::optional<float> steer) {
  tilt_ = steer;
  touch_.setTiltSteering(steer.has_value());
}

void DriverControls::update(float seconds) {
  // A zero, negative or NaN step leaves the ramps where they are; a negative one would also give
  // approach's clamp reversed bounds.
  if (!(seconds > 0)) return;
  bool left = keys_.left || touch_.pressed(TouchControl::SteerLeft);
  bool right = keys_.right || touch_.pressed(TouchControl::SteerRight);
  // Left and right held together cancel to 0, which centres the steering.
  float steer = static_cast<float>(right) - static_cast<float>(left);
  // Turning the other way goes through centre at the centring rate, as letting go does.
  if (steer == 0 || steer * rampedSteer_ < 0) {
    // From full left to full right takes about 0.45 s: 0.15 s to the centre, then 0.3 s to the
    // other lock. The ramp lands on exactly 0, so the next frame takes the other branch.
    rampedSteer_ = approach(rampedSteer_, 0, 1 / kCentreRampSeconds, seconds);
  } else {
    rampedSteer_ = approach(rampedSteer_, steer, 1 / kSteerRampSeconds, seconds);
  }
  float throttle = keys_.up || touch_.pressed(TouchControl::Gas) ? 1.0f : 0.0f;
  // Letting go uses the same ramp, so the throttle also falls over 0.2 s.
  rampedThrottle_ = approach(rampedThrottle_, throttle, 1 / kThrottleRampSeconds, seconds);
  touch_.update(seconds);
}

const DriverControls::Pad* DriverControls::drivingPad() const {
  auto it = pads_.find(activePad_);
  return it == pads_.end() ? nullptr : &it->second;
}

VehicleInput DriverControls::current() const {
  static const Pad kIdle;
  // Only the active pad counts; what other pads hold is ignored until one of them takes over.
  const Pad& pad = drivingPad() ? *drivingPad() : kIdle;
  float steer = strongest(rampedSteer_, pad.steer);
  steer = strongest(steer, touch_.wheelSteer());
  if (tilt_ && touch_.control() == MobileControl::Tilt) steer = strongest(steer, *tilt_);
  bool brakeHeld = keys_.down || touch_.pressed(TouchControl::Brake);
  float brake = std::max(brakeHeld ? 1.0f : 0.0f, pad.brake);
  float throttle = std::max(rampedThrottle_, pad.throttle);
  // Braking is a negative throttle: a trigger brake of 0.3 with the gas fully down gives -0.3.
  return {
      .throttle = brake > 0 ? -brake : throttle,
      .steer = steer,
      .handbrake = keys_.handbrake || pad.handbrake || touch_.pressed(TouchControl::Handbrake),
      .nos = keys_.nos || pad.nos || touch_.pressed(TouchControl::Nos),
  };
}

// Reading clears the flag, so several presses between two calls count as one request.
bool DriverControls::takePauseRequest() { return std::exchange(pauseRequested_, false); }

}  // namespace sp::runtime
