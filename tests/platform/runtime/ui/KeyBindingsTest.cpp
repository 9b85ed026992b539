// Rebinding the driving keys: a key belongs to one action, and keys bound by
// position work whatever the board's layout prints on them.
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

}  // namespace
}  // namespace sp::runtime
