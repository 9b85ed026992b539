// Which keys drive the car: up to kMaxKeys keys for each of the six actions.
//
//   KeyBindings keys;                         // the defaults below
//   keys.actionOf(event)                      // the action a key press means
//   keys.set(KeyAction::Nos, 0, Key::ofKeycode(SDLK_n));
//   keys.rebind(KeyAction::Nos, 0, press)     // the keys panel's rules, below
//   KeyBindings::keyName(keys.keys(KeyAction::Nos)[0])   // "Left Shift"
//   KeyBindings::keyNamed("@W")               // nullopt: a name SDL does not know
//
// A key is bound either by its meaning (SDL_Keycode: what the board's layout
// prints on it) or by where it sits (SDL_Scancode, written with a leading @,
// e.g. "@W"), so W A S D stay a hand's shape on AZERTY boards. Defaults: the
// arrows or @W @A @S @D, Space the handbrake, either Shift the NOS. Esc
// (pause) and F11 (fullscreen) are the interface's and cannot be rebound.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/KeyControls.h"
#include "platform/runtime/window/InputListener.h"

namespace sp::runtime {

using KeyAction = DriveAction;
inline constexpr int kKeyActions = kDriveActions;

struct Key {
  bool byPosition = false;  // a scancode rather than a keycode
  int32_t code = 0;         // 0: no key
  static Key ofKeycode(int32_t keycode) { return {false, keycode}; }
  static Key ofScancode(int32_t scancode) { return {true, scancode}; }
  bool matches(const KeyEvent& e) const {
    return code != 0 && (byPosition ? e.scancode == code : e.keycode == code);
  }
  bool operator==(const Key&) const = default;
};

class KeyBindings {
 public:
  static constexpr int kMaxKeys = kKeySlots;

  KeyBindings();

  std::optional<KeyAction> actionOf(const KeyEvent& e) const;
  const std::array<Key, kMaxKeys>& keys(KeyAction action) const { return keys_[index(action)]; }
  // Binds `key` in `slot`; the same key leaves any other action it had, so
  // one key never means two things.
  void set(KeyAction action, int slot, Key key);
  // A key pressed for `slot` of `action` on the keys panel: bound by its
  // meaning (by its place when it means nothing in this layout). A key another
  // slot holds swaps places with this slot's old key, unless it is the only key
  // of another action; Esc and F11 are the window's. A refusal changes nothing.
  KeyChange rebind(KeyAction action, int slot, const KeyEvent& press);
  // Empties a slot, unless it holds the action's only key.
  KeyChange clear(KeyAction action, int slot);

  // The config file's words: "throttle", "brake", "left", "right", "handbrake", "nos".
  static std::string_view name(KeyAction action);
  static std::optional<KeyAction> actionNamed(std::string_view name);
  // SDL's name of the key, "@" first for a position; keyNamed is its inverse.
  static std::string keyName(Key key);
  static std::optional<Key> keyNamed(std::string_view name);
  // The key as this keyboard's layout prints it: "Z" for @W on an AZERTY board.
  static std::string shownName(Key key);

  bool operator==(const KeyBindings&) const = default;

 private:
  static int index(KeyAction a) { return static_cast<int>(a); }
  int keysOf(int action) const;
  std::array<std::array<Key, kMaxKeys>, kKeyActions> keys_{};
};

}  // namespace sp::runtime
