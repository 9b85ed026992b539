/*
 * Turns the next key press into a change of one binding slot. capture() starts the wait, onKey()
 * claims presses during it and edits a copy of the bindings, and takeChange() hands out the result
 * once. Bindings that really differ go through apply(), which updates the driving controls before
 * calling the callback.
 */
#include "platform/runtime/ui/KeyRebinder.h"

#include <SDL.h>

namespace sp::runtime {
namespace {

bool inRange(int action, int slot) {
  return action >= 0 && action < kKeyActions && slot >= 0 && slot < KeyBindings::kMaxKeys;
}

}  // namespace

void KeyRebinder::onKey(const KeyEvent& key) {
  // Releases pass on, so a key held when the wait began is let go as usual.
  if (!waiting_ || !key.down) return;
  claim();
  // Repeats come from a key already held down; they are claimed but do not fill the slot.
  if (key.repeat) return;
  Slot s = *waiting_;
  // The wait ends whatever the outcome, so a refused key needs a new capture().
  waiting_.reset();
  KeyBindings keys = controls_.bindings();
  auto action = static_cast<KeyAction>(s.action);
  if (key.keycode == SDLK_ESCAPE) {
    change_ = KeyChange();
    change_->outcome = KeyChange::Outcome::Cancelled;
    change_->action = s.action;
    change_->slot = s.slot;
    return;
  }
  change_ =
      key.keycode == SDLK_BACKSPACE ? keys.clear(action, s.slot) : keys.rebind(action, s.slot, key);
  // A refusal leaves the copy equal, so the callback stays silent.
  if (keys != controls_.bindings()) apply(keys);
}

void KeyRebinder::onFocus(bool focused) {
  if (!focused) cancelCapture();
}

std::string KeyRebinder::keyName(int action, int slot) const {
  if (!inRange(action, slot)) return "";
  return KeyBindings::shownName(
      controls_.bindings().keys(static_cast<KeyAction>(action))[static_cast<size_t>(slot)]);
}

void KeyRebinder::capture(int action, int slot) {
  if (inRange(action, slot)) waiting_ = Slot{action, slot};
}

std::optional<KeyChange> KeyRebinder::takeChange() {
  std::optional<KeyChange> change = change_;
  change_.reset();
  return change;
}

void KeyRebinder::resetToDefaults() {
  waiting_.reset();
  if (controls_.bindings() != KeyBindings{}) apply(KeyBindings{});
}

void KeyRebinder::apply(const KeyBindings& keys) {
  controls_.setBindings(keys);
  if (changed_) changed_(keys);
}

}  // namespace sp::runtime
