#include "bench/BenchWindow.h"

#include <SDL.h>

#include <stdexcept>

#include "tests/support/VirtualDisplay.h"

namespace sp::bench {

bool benchDisplay(benchmark::State& state) {
  // The session's display when there is one, else a private Xvfb for the whole run.
  static testkit::VirtualDisplay display;
  if (!display.available()) state.SkipWithError(display.reason().c_str());
  return display.available();
}

std::unique_ptr<runtime::Window> openBenchWindow(benchmark::State& state) {
  if (!benchDisplay(state)) return nullptr;
  try {
    return std::make_unique<runtime::Window>(
        runtime::WindowOptions{.title = "Skidpad bench", .vsync = false});
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

void finishGl() {
  // The renderer's GL table lists only the calls it makes, and it never waits.
  using Finish = void (*)();
  static auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
  finish();
}

}  // namespace sp::bench
