// What the player waits for: from nothing to the menu's first frame on screen,
// against a bare SDL2 + OpenGL window clearing its first frame (the floor no
// game start can go under), and the city's load when a map is picked.
//
// Each iteration opens and closes its own window, one after the other: a
// process has one window at a time.
#include <GL/glcorearb.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/Game.h"
#include "app/runtime/DriveWorld.h"
#include "app/runtime/GameAssembly.h"
#include "bench/BenchWindow.h"
#include "platform/runtime/render/GameRenderer.h"
#include "platform/runtime/window/GlApi.h"

namespace {

using sp::runtime::Window;

constexpr float kFrame = 1.0f / 60;
constexpr int kStartIterations = 10;

// The same context the game's window asks for, and nothing more.
class BareWindow {
 public:
  BareWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    Window::requestContext();
    window_ = SDL_CreateWindow("Skidpad bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      std::runtime_error failed(SDL_GetError());
      close();
      throw failed;
    }
    SDL_GL_SetSwapInterval(0);
  }
  ~BareWindow() { close(); }
  BareWindow(const BareWindow&) = delete;
  BareWindow& operator=(const BareWindow&) = delete;

  void clearAndSwap() {
    auto clearColor = reinterpret_cast<PFNGLCLEARCOLORPROC>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<PFNGLCLEARPROC>(SDL_GL_GetProcAddress("glClear"));
    clearColor(0.4f, 0.6f, 0.9f, 1);
    clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
  }

 private:
  void close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

void BM_StartBareWindow(benchmark::State& state) {
  if (!sp::bench::benchDisplay(state)) return;
  std::optional<BareWindow> bare;
  for (auto _ : state) {
    try {
      bare.emplace();
    } catch (const std::runtime_error& e) {
      state.SkipWithError(e.what());
      break;
    }
    bare->clearAndSwap();
    sp::bench::finishGl();
    state.PauseTiming();
    bare.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartBareWindow)
    ->Iterations(kStartIterations)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The windowed game's start as app/runtime/WindowedGame.cpp runs it, up to the
// first swap of the home screen: the game assembled on its thread while the
// window opens, the quality level the game starts this GL at, the showroom
// and every element over it, its fonts loaded, its texts rendered and its
// pictures painted; the save store stays in memory.
struct MenuStart {
  explicit MenuStart(benchmark::State& state) : assembly(sp::GameOptions{}, {}) {
    window = sp::bench::openBenchWindow(state);
    if (!window) return;
    renderer.emplace(*window);
    sp::GameAssembly::Parts& parts = assembly.parts();
    window->setIcon(sp::GameAssembly::kIconPixels, parts.icon.rgba);
    renderer->adoptPictures(std::move(parts.pictures));
    renderer->setQuality(sp::runtime::QualitySettings::startingLevel(sp::gl::glRendererName()));
    sp::Engine& engine = parts.run->game.engine();
    renderer->drawScene(engine);
    parts.ui->build(engine, window->width(), window->height(), parts.firstLayout);
    renderer->drawUi(parts.firstLayout);
    window->swap();
    sp::bench::finishGl();
  }
  sp::GameAssembly assembly;
  std::unique_ptr<Window> window;
  std::optional<sp::runtime::GameRenderer> renderer;
};

void BM_StartToMenuFrame(benchmark::State& state) {
  std::optional<MenuStart> start;
  for (auto _ : state) {
    start.emplace(state);
    if (!start->window) break;
    state.PauseTiming();
    start.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToMenuFrame)
    ->Iterations(kStartIterations)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Picking a level on a map (the argument: its scene, 1 the city, 2 the
// seaport, 3 the desert): the map built from its table, its collision mesh in
// a fresh physics world (DriveWorld entering the scene), its chunks uploaded.
// The parts' shares are counters, in milliseconds an iteration.
void BM_LoadMap(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  int scene = static_cast<int>(state.range(0));
  sp::runtime::GameRenderer renderer(*window);
  sp::Game game({});
  game.start(kFrame);
  game.engine().LoadScene(scene);
  game.engine().frame(kFrame);
  double build = 0, collision = 0, upload = 0;
  std::optional<sp::DriveWorld> world;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    world.emplace(game.dataDir());
    world->mapOf(scene);
    build += millisecondsSince(t);
    t = std::chrono::steady_clock::now();
    world->update(game.engine(), 0);
    collision += millisecondsSince(t);
    t = std::chrono::steady_clock::now();
    renderer.setMap(*world->map());
    sp::bench::finishGl();
    upload += millisecondsSince(t);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["build_ms"] = build / n;
  state.counters["collision_ms"] = collision / n;
  state.counters["upload_ms"] = upload / n;
}
BENCHMARK(BM_LoadMap)
    ->DenseRange(1, 3)
    ->ArgName("scene")
    ->Iterations(kStartIterations)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
