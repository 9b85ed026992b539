// What the windowed game builds before its first frame that needs no window,
// on a thread of its own while the main thread opens the window and its GL
// context (which spends most of its time waiting on the display server):
// the house adverts, the game over the real physics started on the menu
// (its first frame run), the fonts, the interface laid out once at the size
// the window opens at with its texts rendered, and the pictures that layout
// shows painted, the window's icon among them.
//
//   GameAssembly assembly(options, {.width = 1280, .height = 720, .beforeStart = ...});
//   runtime::Window window(...);                     // meanwhile the thread works
//   runtime::GameRenderer renderer(window);
//   GameAssembly::Parts& parts = assembly.parts();  // waits; rethrows what the thread threw
//   renderer.adoptPictures(std::move(parts.pictures));
//
// The parts are the main thread's once parts() returns; until then nothing
// else may touch what `beforeStart` is handed.
#pragma once

#include <functional>
#include <future>
#include <memory>

#include "app/runtime/PhysicsGame.h"
#include "platform/runtime/ads/HouseAds.h"
#include "platform/runtime/render/PaintedPictures.h"
#include "platform/runtime/text/TextRasterizer.h"
#include "platform/runtime/ui/UiDrawList.h"
#include "platform/runtime/ui/UiLayer.h"

namespace sp {

class GameAssembly {
 public:
  struct Setup {
    int width = 1280, height = 720;  // the window's expected drawable size
    // Runs on the thread before the game starts: settings the game's first
    // frame must see (the engine's controls, its address opener).
    std::function<void(Engine&)> beforeStart;
  };
  struct Parts {
    std::unique_ptr<runtime::HouseAdProvider> adverts;
    std::unique_ptr<PhysicsGame> run;  // its options' adverts are `adverts`
    std::unique_ptr<runtime::TextRasterizer> text;
    std::unique_ptr<runtime::UiLayer> ui;  // over `text`
    runtime::UiDrawList firstLayout;       // at Setup's size
    runtime::PaintedPictures pictures;     // those firstLayout shows
    runtime::Bitmap icon;                  // kIconPixels square; empty if it did not paint
  };
  static constexpr int kIconPixels = 64;

  // Starts the thread. `options.ads` is replaced by the house adverts.
  GameAssembly(GameOptions options, Setup setup);
  // Waits for the thread, whatever it did.
  ~GameAssembly();
  GameAssembly(const GameAssembly&) = delete;
  GameAssembly& operator=(const GameAssembly&) = delete;

  // Waits for the thread; throws what it threw (a damaged data file, a missing font).
  Parts& parts();

 private:
  std::future<std::unique_ptr<Parts>> building_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace sp
