// Rebinding the driving keys: a key belongs to one action, and keys bound by
// position work whatever the board's layout prints on them; the keys panel's
// presses swap, refuse and clear without leaving an action keyless.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/runtime/ui/KeyBindings.h"

namespace sp::runtime {
namespace {

TEST(KeyBindingsTest, OneKeyNeverMeansTwoActions) {
  KeyBindings keys;
  KeyEvent space{SDLK_SPACE, SDL_SCANCODE_SPACE, true, false, 0};
  EXPECT_EQ(keys.actionOf(space), KeyAction::Handbrake);
  keys.set(KeyAction::Nos, 1, Key::ofKeycode(SDLK_SPACE));
  EXPECT_EQ(keys.actionOf(space), KeyAction::Nos);
  EXPECT_EQ(keys.keys(KeyAction::Handbrake)[0], Key{});
  // By position: the key where W sits on a US board, whatever the layout prints.
  KeyEvent azertyZ{SDLK_z, SDL_SCANCODE_W, true, false, 0};
  EXPECT_EQ(keys.actionOf(azertyZ), KeyAction::Throttle);
  EXPECT_EQ(KeyBindings::keyNamed(KeyBindings::keyName(Key::ofScancode(SDL_SCANCODE_W))),
            Key::ofScancode(SDL_SCANCODE_W));
}

KeyEvent press(SDL_Keycode keycode, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  return {keycode, scancode, true, false, 0};
}

TEST(KeyBindingsTest, APanelPressBindsSwapsOrIsRefused) {
  using O = KeyChange::Outcome;
  constexpr int kNone = -1;
  const struct {
    const char* what;
    KeyAction action;
    int slot;
    KeyEvent press;
    O outcome;
    int other;
    const char* otherKey;
  } cases[] = {
      {"a free key", KeyAction::Nos, 0, press(SDLK_n), O::Bound, kNone, ""},
      {"another action's key swaps", KeyAction::Throttle, 0, press(SDLK_SPACE), O::Swapped,
       static_cast<int>(KeyAction::Handbrake), "Up"},
      // W is held by position: the press of the key there is found whatever it prints.
      {"a key by its place", KeyAction::Brake, 1, press(SDLK_z, SDL_SCANCODE_W), O::Swapped,
       static_cast<int>(KeyAction::Throttle), "S"},
      {"the action's own other key trades slots", KeyAction::SteerLeft, 0,
       press(SDLK_a, SDL_SCANCODE_A), O::Bound, kNone, ""},
      {"an empty slot takes a second key", KeyAction::Handbrake, 1, press(SDLK_LSHIFT), O::Swapped,
       static_cast<int>(KeyAction::Nos), ""},
      {"an action's only key", KeyAction::Nos, 1, press(SDLK_SPACE), O::RefusedOnlyKey,
       static_cast<int>(KeyAction::Handbrake), ""},
      {"the window's fullscreen key", KeyAction::Nos, 0, press(SDLK_F11), O::RefusedReserved, kNone,
       ""},
      {"the window's pause key", KeyAction::Nos, 0, press(SDLK_ESCAPE), O::RefusedReserved, kNone,
       ""},
  };
  for (const auto& c : cases) {
    KeyBindings keys;
    keys.set(KeyAction::Handbrake, 1, {});  // Space alone
    if (c.outcome == O::RefusedOnlyKey) keys.set(KeyAction::Nos, 1, {});
    const KeyBindings before = keys;
    KeyChange change = keys.rebind(c.action, c.slot, c.press);
    EXPECT_EQ(change.outcome, c.outcome) << c.what;
    EXPECT_EQ(change.other, c.other) << c.what;
    EXPECT_EQ(change.otherKey, c.otherKey) << c.what;
    if (c.outcome == O::RefusedOnlyKey || c.outcome == O::RefusedReserved) {
      EXPECT_EQ(keys, before) << c.what;
      continue;
    }
    // The press now means the chosen action, and every action still has a key.
    EXPECT_EQ(keys.actionOf(c.press), c.action) << c.what;
    for (int a = 0; a < kKeyActions; ++a) {
      const auto& slots = keys.keys(static_cast<KeyAction>(a));
      EXPECT_TRUE(slots[0].code || slots[1].code) << c.what << ": action " << a;
    }
    // A swap hands the slot's old key to the other action.
    if (c.outcome == O::Swapped && *c.otherKey) {
      const auto& theirs = keys.keys(static_cast<KeyAction>(c.other));
      const Key old = before.keys(c.action)[static_cast<size_t>(c.slot)];
      EXPECT_TRUE(theirs[0] == old || theirs[1] == old) << c.what;
    }
  }
}

TEST(KeyBindingsTest, ClearingKeepsAnActionsLastKey) {
  KeyBindings keys;
  EXPECT_EQ(keys.clear(KeyAction::Throttle, 1).outcome, KeyChange::Outcome::Cleared);
  EXPECT_EQ(keys.keys(KeyAction::Throttle)[1], Key{});
  KeyChange last = keys.clear(KeyAction::Throttle, 0);
  EXPECT_EQ(last.outcome, KeyChange::Outcome::RefusedLastKey);
  EXPECT_EQ(last.key, "Up");
  EXPECT_EQ(keys.keys(KeyAction::Throttle)[0], Key::ofKeycode(SDLK_UP));
  // An empty slot clears again harmlessly; a slot beyond the two changes nothing.
  EXPECT_EQ(keys.clear(KeyAction::Throttle, 1).outcome, KeyChange::Outcome::Cleared);
  KeyBindings before = keys;
  keys.clear(KeyAction::Throttle, 2);
  keys.rebind(KeyAction::Throttle, -1, press(SDLK_n));
  EXPECT_EQ(keys, before);
}

}  // namespace
}  // namespace sp::runtime
