// A level's first frame also draws each shade of the map, a prop, the effects
// and each kind of interface texture once, so a JIT driver compiles their code
// while the level loads: none of that may show in the picture.
#include <gtest/gtest.h>

#include <string>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Store.h"
#include "platform/runtime/render/CityMapBuilder.h"
#include "platform/runtime/render/DrivingEffects.h"
#include "platform/runtime/render/GameRenderer.h"
#include "platform/runtime/window/Window.h"
#include "tests/support/VirtualDisplay.h"

namespace sp::runtime {
namespace {

constexpr int kShotWidth = 320, kShotHeight = 180;

struct DrawnFrame {
  std::vector<uint8_t> pixels;
  int drawCalls = 0;
};

TEST(WarmUpTest, ALevelsFirstFrameShowsWhatTheNextOneShows) {
#if defined(__SANITIZE_ADDRESS__)
  // The display's libraries (D-Bus, Mesa) keep some memory to the end of the
  // process, as the screenshot tests' game does: not ours to free.
  __lsan::ScopedDisabler displayLibrariesKeepTheirs;
#endif
  sp::testkit::VirtualDisplay display(kShotWidth, kShotHeight);
  if (!display.available()) GTEST_SKIP() << display.reason();
  Window window({.width = kShotWidth, .height = kShotHeight, .vsync = false});
  GameRenderer renderer(window);
  DrivingEffects effects;  // none laid: only the warm-up draws them
  renderer.setEffects(&effects);

  Store store;
  Engine engine{store};
  engine.addScene(0, "View", [](Engine& e) {
    // Up from a street: the buildings in view, the ground out of it.
    GameObject& eye = e.create("eye");
    eye.add<Camera>();
    eye.setPosition({-200, 4, -260});
    eye.setRotation(Quat::fromEuler({-30, 90, 0}));
  });
  engine.LoadScene(0);
  engine.frame(0);
  UiDrawList ui;
  ui.quads.push_back({});
  ui.quads.back().rect = {20, 20, 200, 100};
  ui.quads.back().color = {0.1f, 0.2f, 0.3f, 0.6f};
  ui.quads.back().cornerRadius = 12;

  auto frame = [&] {
    renderer.drawScene(engine);
    int drawCalls = renderer.stats().drawCalls;
    renderer.drawUi(ui);
    return DrawnFrame{window.captureRgba(), drawCalls};
  };
  for (const char* map : {"city-map.table", "waterfront-map.table"}) {
    renderer.setMap(CityMapBuilder::load(std::string(SKIDPAD_DATA_DIR) + "/" + map));
    for (int quality = 0; quality <= 3; ++quality) {
      SCOPED_TRACE(std::string(map) + " at quality " + std::to_string(quality));
      renderer.setQuality(quality);
      DrawnFrame first = frame(), next = frame();
      EXPECT_GT(first.drawCalls, next.drawCalls) << "the first frame drew nothing more";
      EXPECT_TRUE(first.pixels == next.pixels) << "the warm-up left pixels";
      EXPECT_EQ(renderer.lastGlError(), 0u);
    }
  }
}

}  // namespace
}  // namespace sp::runtime
