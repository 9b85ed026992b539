#include "platform/runtime/ui/KeyBindings.h"

#include <SDL.h>

namespace sp::runtime {
namespace {

constexpr std::string_view kNames[kKeyActions] = {"throttle", "brake",     "left",
                                                  "right",    "handbrake", "nos"};

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<Key> KeyBindings::keyNamed(std::string_view text) {
  std::string name(trimmed(text));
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
  if (key.code != 0)
    for (auto& keys : keys_)
      for (Key& k : keys)
        if (k == key) k = {};
  keys_[index(action)][slot] = key;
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

}  // namespace sp::runtime
