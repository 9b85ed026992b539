#include "app/runtime/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "app/runtime/CarEffectCues.h"
#include "app/runtime/CarPoses.h"
#include "app/runtime/CarSoundCues.h"
#include "app/runtime/GameAssembly.h"
#include "app/runtime/LevelPilot.h"
#include "app/runtime/MenuTour.h"
#include "app/runtime/PauseKey.h"
#include "app/runtime/PhysicsGame.h"
#include "app/runtime/ShotMoment.h"
#include "modes/ModalPanel.h"
#include "platform/runtime/audio/AudioOutput.h"
#include "platform/runtime/audio/CarSounds.h"
#include "platform/runtime/render/GameRenderer.h"
#include "platform/runtime/render/QualitySettings.h"
#include "platform/runtime/savefile/SqliteStoreFile.h"
#include "platform/runtime/text/TextRasterizer.h"
#include "platform/runtime/ui/DriverControls.h"
#include "platform/runtime/ui/InputFanout.h"
#include "platform/runtime/ui/KeyRebinder.h"
#include "platform/runtime/ui/TiltSensor.h"
#include "platform/runtime/ui/UiLayer.h"
#include "platform/runtime/window/AddressOpener.h"
#include "platform/runtime/window/FramePacer.h"
#include "platform/runtime/window/GlApi.h"
#include "platform/runtime/window/Window.h"
#include "platform/runtime/window/WindowConfig.h"

namespace sp {
namespace {

// A frame longer than this (a hitch, a debugger stop) counts as this long, so
// the game and the physics do not leap.
constexpr float kMaxFrameSeconds = 0.1f;
constexpr int kDefaultScreenshotFrames = 60;

std::optional<std::string> savePathFor(const CommandLine& c) {
  if (c.savePath) return c.savePath;
  // Empty when neither XDG_DATA_HOME nor HOME gives a folder: the save file
  // then says so and progress stays in memory.
  return defaultSavePath().string();
}

// Puts the player's car on the map's surface at x, z facing yaw (--at), for a look from there.
void placeCar(Engine& engine, DriveWorld& world, Vec3 at) {
  GameObject* car = engine.Find("PlayerCar");
  const runtime::CityMap* map = world.mapOf(engine.activeScene().index);
  if (!car || !map) return;
  float ground = map->collision->heightBelow(at.x, at.y).value_or(0.0f);
  car->setPosition({at.x, ground + 0.5f, at.y});
  car->setRotation(Quat::fromEuler({0, at.z, 0}));
}

// What the picture holds of the driving effects, so a test can tell a slide left its marks.
void reportShot(const std::string& path, const runtime::DrivingEffects& effects) {
  size_t smoke =
      std::count_if(effects.particles().begin(), effects.particles().end(),
                    [](const auto& p) { return p.kind == runtime::ParticleKind::Smoke; });
  std::cout << "skidpad: " << path << " shows " << effects.marks().size() << " skid marks and "
            << smoke << " smoke puffs\n";
}

// Frame-counted runs (screenshots) show the game as it starts, whatever this
// machine's player chose, and leave the choices alone.
bool remembersSettings(const CommandLine& c) { return !c.frames && !c.screenshot && !c.tour; }

void rememberSettings(runtime::WindowConfig& config, const CommandLine& c,
                      const runtime::Window& window, Engine& engine,
                      const runtime::DriverControls& controls) {
  config.quality = engine.qualityLevel();
  if (engine.vehicleSettings().control != MobileControl::Joystick)
    config.control = engine.vehicleSettings().control;
  // --fullscreen and --windowed are for this launch; F11 is the lasting choice.
  if (!c.fullscreen || window.fullscreen() != *c.fullscreen)
    config.fullscreen = window.fullscreen();
  if (!window.fullscreen()) {
    config.width = window.width();
    config.height = window.height();
  }
  config.keys = controls.bindings();
}

}  // namespace

int runWindowed(const CommandLine& c) {
  bool counted = c.screenshot || c.tour;
  std::filesystem::path configPath =
      remembersSettings(c) ? runtime::defaultWindowConfigPath() : std::filesystem::path();
  runtime::WindowConfig config = configPath.empty()
                                     ? runtime::WindowConfig{}
                                     : runtime::WindowConfig::load(configPath, std::cerr);
  const int width = c.windowSize ? c.windowSize->first : config.width;
  const int height = c.windowSize ? c.windowSize->second : config.height;
  runtime::DriverControls controls;
  controls.setBindings(config.keys);
  // Keys chosen on the keys panel are written at once, so they outlive a crash.
  runtime::KeyRebinder rebinder(controls, [&](const runtime::KeyBindings& keys) {
    if (configPath.empty()) return;
    config.keys = keys;
    config.save(configPath, std::cerr);
  });
  // The game, its fonts and the home screen's texts and pictures are made
  // while the window opens, which mostly waits on the display server.
  GameAssembly assembly({c.dataDir, savePathFor(c)},
                        {.width = width, .height = height, .beforeStart = [&](Engine& engine) {
                           if (config.control) engine.vehicleSettings().control = *config.control;
                           engine.setAddressOpener(runtime::openAddress);
                           engine.setKeyControls(&rebinder);
                         }});
  runtime::Window window(
      {.title = "Skidpad",
       .desktopId = "org.skidpad.Skidpad",
       .width = width,
       .height = height,
       .vsync = !counted,
       .fullscreen = c.fullscreen.value_or(config.fullscreen),
       .controllerMappings = configPath.empty()
                                 ? std::string()
                                 : (configPath.parent_path() / "gamecontrollerdb.txt").string()});
  runtime::GameRenderer renderer(window);
  runtime::AudioOutput audio;  // silent, with a line on stderr, when there is no sound card
  GameAssembly::Parts& parts = assembly.parts();
  if (!parts.icon.rgba.empty()) window.setIcon(GameAssembly::kIconPixels, parts.icon.rgba);
  renderer.adoptPictures(std::move(parts.pictures));
  DriveWorld& world = parts.run->world;
  Game& game = parts.run->game;
  Engine& engine = game.engine();
  engine.setQualityLevel(c.quality.value_or(
      config.quality.value_or(runtime::QualitySettings::startingLevel(gl::glRendererName()))));
  renderer.setPoseHooks(carPoseHooks());
  runtime::DrivingEffects effects;
  CarEffectCues effectCues;
  renderer.setEffects(&effects);
  runtime::CarSounds carSounds(audio);

  controls.setScreenSize(window.width(), window.height());
  controls.setDotsPerInch(window.dotsPerInch());
  runtime::TiltSensor tilt;
  runtime::TextRasterizer& text = *parts.text;
  runtime::UiLayer& ui = *parts.ui;
  ui.onPressed = [&carSounds] { carSounds.playClick(); };
  // A key the keys panel waits for goes there alone; then the interface hears
  // the player, so a finger on a button does not also drive.
  runtime::InputFanout input({&rebinder, &ui, &controls});
  runtime::UiDrawList& overlay = parts.firstLayout;
  std::optional<ShotMoment> moment;
  if (c.until) moment.emplace(*c.until);
  int frames = c.frames.value_or(
      c.screenshot ? (moment ? ShotMoment::kFrameLimit : kDefaultScreenshotFrames) : 0);
  std::optional<LevelPilot> pilot;
  if (c.pilot) pilot.emplace(*c.play);
  int exitCode = 0;
  std::optional<MenuTour> tour;
  if (c.tour) tour.emplace(*c.tour, c.tourCars);
  int scene = -1, quality = -1;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  runtime::FramePacer pacer(window.refreshRate());
  if (c.play) game.play(*c.play);
  for (int frame = 1;; ++frame) {
    window.pollEvents(&input);
    if (window.closeRequested() || engine.quitRequested()) break;
    Clock::time_point now = Clock::now();
    float seconds = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameSeconds);
    last = now;
    // Screenshots and frame-counted runs step at a fixed rate, so they show the same moment.
    if (frames > 0 || tour) seconds = 1.0f / 60.0f;

    controls.setControl(engine.vehicleSettings().control);
    controls.setTiltSteer(tilt.steer(controls.activePad()));
    controls.update(seconds);
    world.vehicles().input() = pilot ? pilot->drive(engine) : controls.current();
    if (controls.takePauseRequest()) togglePause(engine);
    engine.frame(seconds);
    if (frame == 2 && c.at) {
      placeCar(engine, world, *c.at);
      renderer.camera().place(renderer.camera().view());  // the chase starts again from there
    }
    world.update(engine, seconds);
    audio.sync(engine);
    carSounds.update(readCarSoundCues(engine, world.vehicles(), seconds));
    effectCues.update(engine, world.vehicles(), world.map(), seconds, effects);
    // Waiting for a moment of play, frames are played but not drawn.
    bool draw = true;
    if (moment) {
      bool waited = !moment->drawing();
      moment->update(engine);
      draw = moment->drawing();
      if (draw && waited) renderer.camera().place(renderer.camera().view());
    }
    if (engine.activeScene().index != scene) {
      scene = engine.activeScene().index;
      if (const runtime::CityMap* map = world.map()) {
        renderer.setMap(*map);
        world.releaseMapMesh();
      } else {
        renderer.clearMap();
      }
    }
    if (engine.qualityLevel() != quality) renderer.setQuality(quality = engine.qualityLevel());
    if (draw) {
      renderer.drawScene(engine);
      // The scene's screen elements, then the touch controls while there is a
      // car to drive and no window of play over it.
      ui.build(engine, window.width(), window.height(), overlay);
      if (world.vehicles().playerCar() && !modalPanelShows(engine))
        controls.appendQuads(window.width(), window.height(), overlay);
      renderer.drawUi(overlay);
      text.trim();
    }
    if (tour && !tour->afterFrame(engine, [&](const std::string& path) { window.savePng(path); }))
      break;
    if (moment && moment->settled()) {
      window.savePng(*c.screenshot);
      reportShot(*c.screenshot, effects);
      break;
    }
    if (frames > 0 && frame >= frames) {
      if (moment) {
        std::cerr << "skidpad: no " << moment->name() << " within " << frames
                  << " frames; no screenshot taken\n";
        // A fresh save opens the level's tutorial, which holds the game's
        // clock until a player closes it: say so, or the wait looks broken.
        if (engine.time().timeScale == 0)
          std::cerr << "skidpad: the game stood still (a tutorial or the pause panel is open); "
                       "--pilot closes the tutorial, as does a save that has seen it\n";
        exitCode = 1;
      } else if (c.screenshot) {
        window.savePng(*c.screenshot);
        reportShot(*c.screenshot, effects);
      }
      break;
    }
    // Counted runs (screenshots) go as fast as they can; play keeps an even pace.
    if (frames == 0 && !tour) std::this_thread::sleep_for(pacer.wait(Clock::now()));
    if (draw) window.swap();
  }
  unsigned glError = renderer.lastGlError();
  if (!configPath.empty()) {
    rememberSettings(config, c, window, engine, controls);
    config.save(configPath, std::cerr);
  }
  game.quit();
  engine.setKeyControls(nullptr);
  if (glError) {
    std::cerr << "skidpad: OpenGL error 0x" << std::hex << glError << std::dec << "\n";
    return 1;
  }
  return exitCode;
}

}  // namespace sp
