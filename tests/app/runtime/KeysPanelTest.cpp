// The options screen's keys panel on the window's keys: a key's button waits
// for the next press, which binds there (swapping with another action's key),
// Esc cancels, a refused key leaves everything and says why, and every change
// reaches the driving controls and the settings file at once; "Reset to
// defaults" brings the game's keys back, and a fresh launch reads them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "platform/Bindings.h"
#include "platform/runtime/ui/KeyRebinder.h"
#include "platform/runtime/window/WindowConfig.h"
#include "scenes/Scenes.h"

namespace sp {
namespace {

namespace fs = std::filesystem;
using runtime::KeyBindings;

class KeysPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("skidpad-keys-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine.setKeyControls(&rebinder);
    addScenes(engine, SKIDPAD_DATA_DIR);
    engine.LoadScene(0);
    frame();
    for (const char* button : {"optionsTab", "generalButton", "keysButton"}) press(button);
  }
  void TearDown() override {
    engine.setKeyControls(nullptr);
    fs::remove_all(dir);
  }
  void frame() { engine.frame(1.0f / 60); }
  void press(const std::string& name) {
    GameObject* object = engine.Find(name);
    ASSERT_NE(object, nullptr) << name;
    std::string error;
    ASSERT_TRUE(click(*object->get<Button>(), &error)) << name << ": " << error;
    frame();
  }
  // A key pressed and let go, as the window hands it on: true when the panel took it.
  bool key(SDL_Keycode keycode, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    rebinder.resetClaim();
    rebinder.onKey({keycode, scancode, true, false, 0});
    bool taken = rebinder.claimed();
    rebinder.onKey({keycode, scancode, false, false, 0});
    frame();
    return taken;
  }
  std::string text(const std::string& name) const {
    GameObject* object = engine.Find(name);
    return object ? object->get<Label>()->text : "(" + name + " not shown)";
  }
  std::string keyText(int index) const {
    return text("keyButtons[" + std::to_string(index) + "]Text");
  }

  fs::path dir;
  fs::path path() const { return dir / "window.conf"; }
  runtime::WindowConfig config;
  runtime::DriverControls controls;
  int saves = 0;
  runtime::KeyRebinder rebinder{controls, [this](const KeyBindings& keys) {
                                  config.keys = keys;
                                  ASSERT_TRUE(config.save(path(), std::cerr));
                                  ++saves;
                                }};
  Store store;
  Engine engine{store};
};

TEST_F(KeysPanelTest, APressBindsSwapsAndIsRemembered) {
  EXPECT_EQ(keyText(0), "Up");  // throttle
  EXPECT_EQ(keyText(1), "W");
  EXPECT_EQ(keyText(8), "Space");  // handbrake
  EXPECT_FALSE(key(SDLK_n)) << "no slot waits: the key is the car's";

  press("keyButtons[0]");
  EXPECT_EQ(keyText(0), "Press a key...");
  EXPECT_TRUE(key(SDLK_SPACE));
  EXPECT_EQ(keyText(0), "Space");
  EXPECT_EQ(keyText(8), "Up");
  EXPECT_EQ(text("keysNotice"), "Throttle: Space. Handbrake takes Up in its place");
  EXPECT_EQ(controls.bindings().actionOf({SDLK_SPACE, SDL_SCANCODE_SPACE, true, false, 0}),
            runtime::KeyAction::Throttle);

  // Esc leaves the slot as it was; F11 is the window's.
  press("keyButtons[10]");
  EXPECT_TRUE(key(SDLK_ESCAPE));
  EXPECT_EQ(keyText(10), "Left Shift");
  press("keyButtons[10]");
  EXPECT_TRUE(key(SDLK_F11));
  EXPECT_EQ(text("keysNotice"), "F11 is kept for pause and fullscreen: choose another key");
  EXPECT_EQ(keyText(10), "Left Shift");
  EXPECT_EQ(saves, 1);

  // A fresh launch reads what was chosen.
  std::ostringstream errors;
  EXPECT_EQ(runtime::WindowConfig::load(path(), errors).keys, controls.bindings());
  EXPECT_EQ(errors.str(), "");

  press("keysReset");
  EXPECT_EQ(controls.bindings(), KeyBindings{});
  EXPECT_EQ(keyText(0), "Up");
  EXPECT_EQ(runtime::WindowConfig::load(path(), errors).keys, KeyBindings{});
}

TEST_F(KeysPanelTest, LeavingThePanelEndsTheWait) {
  press("keyButtons[2]");
  press("keysBack");
  EXPECT_FALSE(rebinder.capturing());
  EXPECT_FALSE(key(SDLK_n));
  EXPECT_EQ(controls.bindings(), KeyBindings{});
  // The options open on their section buttons again, the keys section closed.
  press("keysButton");
  press("homeTab");
  press("optionsTab");
  EXPECT_EQ(engine.Find("keysSection"), nullptr);
  EXPECT_NE(engine.Find("generalButton"), nullptr);
}

}  // namespace
}  // namespace sp
