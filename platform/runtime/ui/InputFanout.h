// One window listener that hands every event to several listeners in turn.
//
//   UiLayer ui(text);           // a ClaimingListener: claims touches on buttons
//   DriverInput drive;          // any InputListener
//   InputFanout input({&ui, &drive});
//   window.pollEvents(&input);
//
// Listeners hear each event in the order given. A ClaimingListener may claim
// the event it is hearing (claim()); the listeners after it then do not hear
// it, so a finger on a button does not also steer the car. Plain listeners
// never claim. Resize, focus and close events reach everyone: they are news,
// not input.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/runtime/window/InputListener.h"

namespace sp::runtime {

class ClaimingListener : public InputListener {
 public:
  // Whether the hook that ran last claimed its event; reset before each hook.
  bool claimed() const { return claimed_; }
  void resetClaim() { claimed_ = false; }

 protected:
  void claim() { claimed_ = true; }

 private:
  bool claimed_ = false;
};

class InputFanout : public InputListener {
 public:
  InputFanout(std::initializer_list<InputListener*> listeners) : listeners_(listeners) {}

  void onKey(const KeyEvent& e) override {
    pass([&](InputListener& l) { l.onKey(e); });
  }
  void onMouseMove(const MouseEvent& e) override {
    pass([&](InputListener& l) { l.onMouseMove(e); });
  }
  void onMouseButton(const MouseEvent& e) override {
    pass([&](InputListener& l) { l.onMouseButton(e); });
  }
  void onMouseWheel(float dx, float dy) override {
    pass([&](InputListener& l) { l.onMouseWheel(dx, dy); });
  }
  void onTouch(const TouchEvent& e) override {
    pass([&](InputListener& l) { l.onTouch(e); });
  }
  void onControllerButton(const ControllerButtonEvent& e) override {
    pass([&](InputListener& l) { l.onControllerButton(e); });
  }
  void onControllerAxis(const ControllerAxisEvent& e) override {
    pass([&](InputListener& l) { l.onControllerAxis(e); });
  }
  void onControllerConnected(int32_t controller, bool connected) override {
    for (InputListener* l : listeners_) l->onControllerConnected(controller, connected);
  }
  void onResize(int width, int height) override {
    for (InputListener* l : listeners_) l->onResize(width, height);
  }
  void onFocus(bool focused) override {
    for (InputListener* l : listeners_) l->onFocus(focused);
  }
  void onClose() override {
    for (InputListener* l : listeners_) l->onClose();
  }

 private:
  template <class Hook>
  void pass(Hook&& hook) {
    for (InputListener* l : listeners_) {
      auto* claiming = dynamic_cast<ClaimingListener*>(l);
      if (claiming) claiming->resetClaim();
      hook(*l);
      if (claiming && claiming->claimed()) return;
    }
  }

  std::vector<InputListener*> listeners_;
};

}  // namespace sp::runtime
