/*
 * Keeps the keys bound to each driving action, finds the action a key event means, and edits the
 * bindings. set() takes a key away from wherever it was, while rebind() and clear() refuse to
 * strip an action of its only key and report what happened in a KeyChange. Keys turn into text for
 * reading back through keyName() and keyNamed(), and into the current layout's labels through
 * shownName().
 */
#include "platform/runtime/ui/KeyBindings.h"

#include <SDL.h>

namespace sp::runtime {
namespace {

// name() and actionNamed() index this by the action's numeric value, so the order must follow the
// enum's.
constexpr std::string_view kNames[kKeyActions] = {"throttle", "brake",     "left",
                                                  "right",    "handbrake", "nos"};

// The result points into the caller's characters, so it must not outlive them.
std::string_view trimmedName(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<Key> KeyBindings::keyNamed(std::string_view text) {
  std::string name(trimmedName(text));
  // A lone "@" is looked up as an ordinary key name, while " @W " is trimmed and gives the key at
  // W's position.
  if (name.size() > 1 && name.front() == '@') {
    SDL_Scancode code = SDL_GetScancodeFromName(name.c_str() + 1);
    if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return Key::ofScancode(code);
  }
  SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  if (code == SDLK_UNKNOWN) return std::nullopt;
  return Key::ofKeycode(code);
}

KeyBindings::KeyBindings() {
  set(KeyAction::Throttle, 0, Key::ofKeycode(SDLK_UP));
  set(KeyAction::Throttle, 1, Key::ofScancode(SDL_SCANCODE_W));
  set(KeyAction::Brake, 0, Key::ofKeycode(SDLK_DOWN));
  set(KeyAction::Brake, 1, Key::ofScancode(SDL_SCANCODE_S));
  set(KeyAction::SteerLeft, 0, Key::ofKeycode(SDLK_LEFT));
  set(KeyAction::SteerLeft, 1, Key::ofScancode(SDL_SCANCODE_A));
  set(KeyAction::SteerRight, 0, Key::ofKeycode(SDLK_RIGHT));
  set(KeyAction::SteerRight, 1, Key::ofScancode(SDL_SCANCODE_D));
  set(KeyAction::Handbrake, 0, Key::ofKeycode(SDLK_SPACE));
  set(KeyAction::Nos, 0, Key::ofKeycode(SDLK_LSHIFT));
  set(KeyAction::Nos, 1, Key::ofKeycode(SDLK_RSHIFT));
}

std::optional<KeyAction> KeyBindings::actionOf(const KeyEvent& e) const {
  for (int a = 0; a < kKeyActions; ++a)
    for (const Key& k : keys_[a])
      if (k.matches(e)) return static_cast<KeyAction>(a);
  return std::nullopt;
}

void KeyBindings::set(KeyAction action, int slot, Key key) {
  if (slot < 0 || slot >= kMaxKeys) return;
  // The key is swept out before it is written, so binding it again to its own slot still ends with
  // it there.
  if (key.code != 0)
    for (auto& keys : keys_)
      for (Key& k : keys)
        if (k == key) k = {};
  keys_[index(action)][slot] = key;
}

int KeyBindings::keysOf(int action) const {
  int n = 0;
  for (const Key& k : keys_[action]) n += k.code != 0;
  return n;
}

KeyChange KeyBindings::rebind(KeyAction action, int slot, const KeyEvent& press) {
  const int a = index(action);
  const Key key = press.keycode != SDLK_UNKNOWN ? Key::ofKeycode(press.keycode)
                                                : Key::ofScancode(press.scancode);
  KeyChange change;
  change.action = a;
  change.slot = slot;
  // Named before any check, so a refusal can also say which key was pressed.
  change.key = shownName(key);
  if (a < 0 || a >= kKeyActions || slot < 0 || slot >= kMaxKeys) return change;
  if (press.keycode == SDLK_ESCAPE || press.keycode == SDLK_F11) {
    change.outcome = KeyChange::Outcome::RefusedReserved;
    return change;
  }
  Key& mine = keys_[a][slot];
  Key* held = nullptr;  // another slot the press already works
  // Compares by matches(), not equality, so pressing W finds a slot bound by position as well as
  // one bound by meaning.
  for (int b = 0; b < kKeyActions && !held; ++b)
    for (Key& k : keys_[b])
      if (&k != &mine && k.matches(press)) {
        held = &k;
        change.other = b;
        break;
      }
  change.outcome = KeyChange::Outcome::Bound;
  if (held && change.other != a) {
    // A swap hands over this slot's old key, and an empty slot has none to give. With one NOS slot
    // cleared, pressing Space for it is refused, because Space is the handbrake's only default
    // key.
    if (mine.code == 0 && keysOf(change.other) == 1) {
      change.outcome = KeyChange::Outcome::RefusedOnlyKey;
      return change;
    }
    change.outcome = KeyChange::Outcome::Swapped;
    change.otherKey = shownName(mine);
  } else {
    change.other = -1;  // the action's own other slot: the two keys trade places
  }
  // Must come before the next line, which overwrites the old key that the other slot receives.
  if (held) *held = mine;
  mine = key;
  return change;
}

KeyChange KeyBindings::clear(KeyAction action, int slot) {
  const int a = index(action);
  KeyChange change;
  change.action = a;
  change.slot = slot;
  if (a < 0 || a >= kKeyActions || slot < 0 || slot >= kMaxKeys) return change;
  Key& mine = keys_[a][slot];
  change.key = shownName(mine);
  // Clearing a slot that is already empty passes this test and reports Cleared with an empty key
  // name.
  if (mine.code != 0 && keysOf(a) == 1) {
    change.outcome = KeyChange::Outcome::RefusedLastKey;
    return change;
  }
  mine = {};
  change.outcome = KeyChange::Outcome::Cleared;
  return change;
}

std::string_view KeyBindings::name(KeyAction action) { return kNames[index(action)]; }

std::optional<KeyAction> KeyBindings::actionNamed(std::string_view name) {
  for (int a = 0; a < kKeyActions; ++a)
    if (kNames[a] == name) return static_cast<KeyAction>(a);
  return std::nullopt;
}

std::string KeyBindings::keyName(Key key) {
  if (key.code == 0) return "";
  if (key.byPosition)
    return "@" + std::string(SDL_GetScancodeName(static_cast<SDL_Scancode>(key.code)));
  return SDL_GetKeyName(key.code);
}

std::string KeyBindings::shownName(Key key) {
  if (key.code == 0) return "";
  // A position is translated through the active layout, so this text suits display, not storage.
  SDL_Keycode code =
      key.byPosition ? SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key.code)) : key.code;
  // A place the layout gives no meaning to still has its own name.
  if (code == SDLK_UNKNOWN) return SDL_GetScancodeName(static_cast<SDL_Scancode>(key.code));
  return SDL_GetKeyName(code);
}

}  // namespace sp::runtime
