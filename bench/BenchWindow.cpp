#include "bench/BenchWindow.h"

#include <SDL.h>

#include <stdexcept>

namespace sp::bench {

std::unique_ptr<runtime::Window> openBenchWindow(benchmark::State& state) {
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
