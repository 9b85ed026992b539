// The driving keys as the options screen's keys panel sees them: each action
// with its keys by name, the next key pressed bound to a chosen slot, and the
// game's own keys back. The window provides them (Engine::keyControls); a game
// without a keyboard (headless) has none.
//
//   KeyControls* keys = engine().keyControls();
//   keys->keyName(0, 1)            // "W": the throttle's second key
//   keys->capture(0, 1);           // the next key pressed goes there
//   ... frames later ...
//   if (std::optional<KeyChange> change = keys->takeChange()) tell the player what happened
//
// While a slot waits, Esc leaves it as it was and Backspace empties it. A key
// another slot holds swaps places with this slot's old key; the window refuses
// a key that would leave another action without any key, and its own keys
// (Esc pauses, F11 switches fullscreen). Actions and slots outside the ranges
// below read as empty and change nothing.
#pragma once

#include <optional>
#include <string>

namespace sp {

// Indices of the driving actions, in the panel's order.
enum class DriveAction { Throttle, Brake, SteerLeft, SteerRight, Handbrake, Nos };
inline constexpr int kDriveActions = 6;
inline constexpr int kKeySlots = 2;

struct KeyChange {
  enum class Outcome {
    Bound,           // the slot holds `key`
    Swapped,         // ... and `other` took the slot's old key, `otherKey`
    Cleared,         // the slot is empty
    Cancelled,       // Esc: nothing changed
    RefusedOnlyKey,  // `key` is the only key of `other`
    RefusedLastKey,  // clearing would leave the action without a key
    RefusedReserved  // `key` is the window's own (Esc, F11)
  };
  Outcome outcome = Outcome::Cancelled;
  int action = 0, slot = 0;
  std::string key;  // the key pressed, by name
  int other = -1;   // the other action, for Swapped and RefusedOnlyKey
  std::string otherKey;
};

class KeyControls {
 public:
  virtual ~KeyControls() = default;
  // The key in `slot` of `action`, as the keyboard prints it; "" when empty.
  virtual std::string keyName(int action, int slot) const = 0;
  // The next key pressed goes to `slot` of `action`; replaces a capture waiting.
  virtual void capture(int action, int slot) = 0;
  virtual void cancelCapture() = 0;
  virtual bool capturing() const = 0;
  // What the last capture did, once.
  virtual std::optional<KeyChange> takeChange() = 0;
  virtual void resetToDefaults() = 0;
};

}  // namespace sp
