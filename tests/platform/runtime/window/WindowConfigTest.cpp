// The window's remembered settings: what one launch writes the next reads,
// a bad line is named by file and line and loses nothing, and the file's
// place follows the XDG rules.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/runtime/window/WindowConfig.h"
#include "tests/support/ScopedEnv.h"

namespace sp::runtime {
namespace {

namespace fs = std::filesystem;

class WindowConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the removal clears
    // what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("skidpad-config-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before load
  // reads it. It does not make the folder, which must exist.
  void write(const std::string& text) { std::ofstream(path()) << text; }
  // A file that cannot be opened reads as an empty string.
  static std::string read(const fs::path& p) {
    std::ostringstream text;
    text << std::ifstream(p).rdbuf();
    return text.str();
  }
  // SetUp does not make the "skidpad" folder, so a first save has to.
  fs::path path() const { return dir_ / "skidpad" / "window.conf"; }
  fs::path dir_;
};

TEST_F(WindowConfigTest, WhatOneLaunchSavesTheNextReads) {
  WindowConfig first = WindowConfig::load(path(), std::cerr);
  EXPECT_EQ(first, WindowConfig{});  // no file yet: the defaults

  WindowConfig chosen;
  chosen.quality = 0;
  chosen.fullscreen = true;
  chosen.width = 1600;
  chosen.height = 900;
  chosen.control = MobileControl::SteeringWheel;
  chosen.keys.set(KeyAction::Nos, 0, Key::ofKeycode(SDLK_HASH));         // "#", not a comment
  chosen.keys.set(KeyAction::Handbrake, 1, Key::ofKeycode(SDLK_RCTRL));  // a name with a space
  chosen.keys.set(KeyAction::Throttle, 1, Key::ofScancode(SDL_SCANCODE_I));
  std::ostringstream errors;
  ASSERT_TRUE(chosen.save(path(), errors));  // the folder is made too
  WindowConfig again = WindowConfig::load(path(), errors);
  EXPECT_EQ(again, chosen);
  EXPECT_EQ(errors.str(), "");
  // Slots count from 0 in code and from 1 in the file, so slot 1 of the handbrake is written as
  // "key.handbrake.2".
  EXPECT_NE(read(path()).find("key.handbrake.2 = Right Ctrl\n"), std::string::npos) << read(path());
  // Once the save is done, no ".new" file may remain beside the settings.
  EXPECT_FALSE(fs::exists(path().string() + ".new"));
}

TEST_F(WindowConfigTest, ABadLineIsNamedAndTheFileIsKeptAside) {
  fs::create_directories(path().parent_path());
  const std::string text =
      "# mine\n"
      "quality = 2\n"
      "quality = 9\n"
      "fullscreen = maybe\n"
      "window = 100x100\n"
      "window = 1024x768\n"
      "control = joystick\n"
      "key.fly.1 = Up\n"
      "key.nos.3 = N\n"
      "key.brake.1 = NoSuchKey\n"
      "just words\n"
      "colour = red\n";
  write(text);
  std::ostringstream errors;
  WindowConfig c = WindowConfig::load(path(), errors);
  const std::string p = path().string();
  // Errors come in file order, one for each bad line, and the loader carries on after each.
  EXPECT_EQ(errors.str(),
            p + ":3: quality 9 is not a level from 0 to 3\n" + p +
                ":4: fullscreen is yes or no, not maybe\n" + p +
                ":5: window 100x100 is not a size like 1280x720, 320x200 to 16384x16384\n" + p +
                ":7: control joystick is not one of tilt, buttons, wheel\n" + p +
                ":8: key.fly.1 is not a key setting (key.ACTION.1 or key.ACTION.2)\n" + p +
                ":9: key.nos.3 is not a key setting (key.ACTION.1 or key.ACTION.2)\n" + p +
                ":10: no key is named NoSuchKey\n" + p + ":11: expected name = value\n" + p +
                ":12: unknown setting colour\n");
  // The good lines hold; the bad ones leave their defaults.
  EXPECT_EQ(c.quality, 2);
  EXPECT_FALSE(c.fullscreen);
  EXPECT_EQ(c.width, 1024);
  EXPECT_EQ(c.height, 768);
  // The only line for the control is a bad one, so it stays unset.
  EXPECT_FALSE(c.control);
  EXPECT_EQ(c.keys, KeyBindings{});

  // The save replaces the file with one that reads back as `c`, while the text as the user wrote
  // it, bad lines included, goes to "window.conf.bad".
  ASSERT_TRUE(c.save(path(), errors));
  EXPECT_EQ(read(p + ".bad"), text);
  EXPECT_EQ(WindowConfig::load(path(), errors), c);
  // A second save in the same launch (a key chosen, then the quit) keeps that copy.
  ASSERT_TRUE(c.save(path(), errors));
  EXPECT_EQ(read(p + ".bad"), text);
}

TEST_F(WindowConfigTest, ThePlaceFollowsXdgThenHome) {
  // A missing value means the variable is unset. A relative XDG path is passed over in favour of
  // HOME, and with neither variable the path is empty.
  const struct {
    std::optional<std::string> xdg, home;
    fs::path expected;
  } cases[] = {
      {"/x/config", "/home/p", "/x/config/skidpad/window.conf"},
      {std::nullopt, "/home/p", "/home/p/.config/skidpad/window.conf"},
      {"relative", "/home/p", "/home/p/.config/skidpad/window.conf"},
      {std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    // Both objects must live until the call below, which reads the environment.
    sp::testkit::ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    sp::testkit::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(defaultWindowConfigPath(), c.expected) << c.xdg.value_or("(unset)");
  }
}

}  // namespace
}  // namespace sp::runtime
