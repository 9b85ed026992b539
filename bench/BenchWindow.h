// What the benchmarks that draw share: the game's window at 1280x720 with
// vsync off, and a wait for the GL to finish, so a frame's time includes the
// rasteriser's work rather than only the queueing of it.
//
//   std::unique_ptr<runtime::Window> window = openBenchWindow(state);
//   if (!window) return;  // no display: the benchmark is skipped with the reason
//   ... draw ...; window->swap(); finishGl();
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/runtime/window/Window.h"

namespace sp::bench {

// False, with the benchmark skipped, when neither the session's display nor a private Xvfb answers.
bool benchDisplay(benchmark::State& state);
// The window as the game opens it.
std::unique_ptr<runtime::Window> openBenchWindow(benchmark::State& state);
// glFinish on the current context.
void finishGl();

}  // namespace sp::bench
