// The game binary: picks how to run from the command line (CommandLine.h).
#include <clocale>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/runtime/HeadlessDrive.h"
#include "app/runtime/WindowedGame.h"
#include "app/scenario/AdCommands.h"
#include "app/scenario/CarCommands.h"
#include "app/scenario/ScenarioRunner.h"

namespace {

// Headless frames run at a fixed rate, so every run gives the same result.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Long enough for the menu's timed sequences to have run once.
constexpr int kHeadlessFrames = 600;

sp::GameOptions gameOptions(const sp::CommandLine& c) { return {c.dataDir, c.savePath}; }

int runScript(const sp::CommandLine& c) {
  sp::Game game(gameOptions(c));
  sp::ScenarioHooks hooks{[&](float frameSeconds) { game.start(frameSeconds); },
                          [&] { game.quit(); },
                          [&](float frameSeconds) -> sp::Engine& {
                            game.relaunch(frameSeconds);
                            return game.engine();
                          }};
  sp::ScenarioRunner runner(game.engine(), game.store(), std::move(hooks), std::cout, std::cerr);
  runner.setVerbose(c.verbose);
  if (sp::ScriptedVehiclePackage* vehicles = game.scriptedVehicles())
    runner.addExtension(std::make_unique<sp::CarCommands>(
        [&game]() -> sp::Engine& { return game.engine(); }, *vehicles));
  if (sp::ScriptedAdProvider* ads = game.scriptedAds())
    runner.addExtension(std::make_unique<sp::AdCommands>(*ads));
  return static_cast<int>(runner.runFile(*c.script));
}

// Without a script the headless game shows that it starts, runs its menu and quits cleanly.
int runHeadless(const sp::CommandLine& c) {
  sp::Game game(gameOptions(c));
  game.engine().echoLog = c.verbose;
  game.start(kFrameSeconds);
  for (int i = 0; i < kHeadlessFrames && !game.engine().quitRequested(); ++i)
    game.engine().frame(kFrameSeconds);
  game.quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Data files, scripts and the numbers the game prints use a decimal point
  // whatever the player's locale, so libraries that adopt it must not change that.
  std::setlocale(LC_NUMERIC, "C");
  sp::CommandLine options;
  try {
    options = sp::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const sp::CommandLineError& e) {
    std::cerr << "skidpad: " << e.what() << "\n" << sp::CommandLine::usage();
    return 2;
  }
  if (options.help || options.version) {
    std::cout << (options.help ? sp::CommandLine::usage() : sp::CommandLine::versionText());
    return 0;
  }
  try {
    if (options.autopilot) return sp::runAutopilot(options);
    if (!options.headless) return sp::runWindowed(options);
    if (options.physics) return sp::runHeadlessPhysics(options);
    return options.script ? runScript(options) : runHeadless(options);
  } catch (const std::exception& e) {
    std::cerr << "skidpad: " << e.what() << "\n";
    return 2;
  }
}
