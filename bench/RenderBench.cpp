// Frames a second of each map at 1280x720 for each quality level: the car at
// the spawn of the map's time level 1 under the chase camera, drawn and
// swapped as the windowed game does, then waited for so software GL counts in full.
// BM_RenderSeaView: the seaport at High and Ultra with the car at the quay's
// edge looking over the sea at the eastern pier's cranes, for what the sea's
// mirror costs where it shows (level 1's spawn sees little water).
// BM_PanelOverMap: the city at Low with its screen elements drawn over it, the
// time tutorial's window up (1) or not (0), for what a translucent panel costs.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" skidpad_bench --benchmark_filter=RenderMap
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchWindow.h"
#include "bench/CityDrive.h"
#include "modes/InGameCarSpawnManager.h"
#include "platform/runtime/text/TextRasterizer.h"
#include "platform/runtime/ui/UiLayer.h"

namespace {

using sp::bench::CityDrive;

// Enough for the chase camera to settle behind the car and every buffer to be uploaded.
constexpr int kWarmUpFrames = 30;

// By the benchmark's first argument: 0 the city, 1 the seaport, 2 the desert.
const char* const kMapStates[] = {"TimeCity", "TimeWF", "TimeDA"};
const char* const kMapNames[] = {"City", "Seaport", "Desert"};

// Draws the drive's scene as the windowed game does, warmed up, then measured;
// the frame rate and what the last frame drew.
void measureFrames(benchmark::State& state, sp::runtime::Window& window,
                   sp::runtime::GameRenderer& renderer, CityDrive& drive) {
  auto draw = [&] {
    renderer.drawScene(drive.engine());
    window.swap();
    sp::bench::finishGl();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) draw();
  for (auto _ : state) draw();
  const sp::runtime::RenderStats& stats = renderer.stats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = stats.triangles;
  state.counters["shadow_triangles"] = stats.shadowTriangles;
  state.counters["reflection_triangles"] = stats.reflectionTriangles;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["chunks"] = stats.chunks;
  state.counters["props"] = stats.props;
  state.counters["hidden_triangles"] = stats.hiddenTriangles;
  if (renderer.lastGlError() != 0) state.SkipWithError("OpenGL error while drawing the map");
}

void BM_RenderMap(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  auto map = static_cast<size_t>(state.range(0));
  CityDrive drive(kMapStates[map]);
  auto drawn = sp::bench::cityRenderer(*window, drive, static_cast<int>(state.range(1)));
  state.SetLabel(std::string(kMapNames[map]) + " " + drawn->quality().name);
  measureFrames(state, *window, *drawn, drive);
}
BENCHMARK(BM_RenderMap)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->ArgNames({"map", "quality"})
    ->UseRealTime()
    ->MinTime(2);

void BM_RenderSeaView(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  CityDrive drive("TimeWF");
  auto drawn = sp::bench::cityRenderer(*window, drive, static_cast<int>(state.range(0)));
  state.SetLabel(std::string("Seaport over the water ") + drawn->quality().name);
  sp::GameObject* car = drive.engine().Find("PlayerCar");
  car->setPosition({250, 1.5f, -190});
  car->setRotation(sp::Quat::fromEuler({0, 150, 0}));
  // Settled on the quay, standing still: the autopilot would drive off.
  for (int i = 0; i < kWarmUpFrames; ++i) drive.frame(sp::runtime::VehicleInput{});
  measureFrames(state, *window, *drawn, drive);
}
BENCHMARK(BM_RenderSeaView)->Arg(2)->Arg(3)->ArgName("quality")->UseRealTime()->MinTime(2);

void BM_PanelOverMap(benchmark::State& state) {
  auto window = sp::bench::openBenchWindow(state);
  if (!window) return;
  CityDrive drive;
  auto drawn = sp::bench::cityRenderer(*window, drive, 0);
  sp::runtime::GameRenderer& renderer = *drawn;
  const bool panel = state.range(0) != 0;
  auto* manager = drive.engine().FindObjectOfType<sp::InGameCarSpawnManager>();
  if (!manager || !manager->timeTutorial.get()) {
    state.SkipWithError("the city has no time tutorial panel");
    return;
  }
  manager->timeTutorial.get()->SetActive(panel);
  sp::runtime::TextRasterizer text;
  sp::runtime::UiLayer ui(text);
  sp::runtime::UiDrawList list;
  auto draw = [&] {
    renderer.drawScene(drive.engine());
    ui.build(drive.engine(), window->width(), window->height(), list);
    renderer.drawUi(list);
    window->swap();
    sp::bench::finishGl();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) draw();
  for (auto _ : state) draw();
  state.SetLabel(panel ? "tutorial panel up" : "no panel");
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["ui_quads"] = static_cast<double>(list.quads.size());
  state.counters["draw_calls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_PanelOverMap)->Arg(0)->Arg(1)->ArgName("panel")->UseRealTime()->MinTime(2);

}  // namespace
