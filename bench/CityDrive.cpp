#include "bench/CityDrive.h"

#include <stdexcept>

#include "app/PlayTarget.h"
#include "app/runtime/CarPoses.h"
#include "core/Keys.h"
#include "modes/TimeModeManager.h"

namespace sp::bench {
namespace {

// The level's countdown is 3 s; a level that has not started by then never will.
constexpr int kStartFrameLimit = 60 * 10;

bool clockRunning(const Engine& engine) {
  const TimeModeManager* time = engine.FindObjectOfType<TimeModeManager>();
  return time && time->gameStarted && engine.Find("PlayerCar");
}

}  // namespace

CityDrive::CityDrive(std::string state) : state_(std::move(state)), run_(GameOptions{}) {
  // The tutorial panel would hold the countdown until someone closes it.
  run_.game.store().setString(keys::TimeTutorialDone, "1");
  run_.game.start(kFrameSeconds);
  restart();
}

void CityDrive::frame() {
  gameFrame();
  physicsFrame();
}

void CityDrive::gameFrame() {
  run_.world.vehicles().input() = pilot_.drive(engine());
  engine().frame(kFrameSeconds);
}

void CityDrive::physicsFrame() { run_.world.update(engine(), kFrameSeconds); }

void CityDrive::frame(const runtime::VehicleInput& input) { run_.frame(input); }

void CityDrive::replay() {
  run_.game.play(PlayTarget::parse(state_, "1"));
  pilot_ = {};
}

bool CityDrive::levelFinished() {
  const TimeModeManager* time = engine().FindObjectOfType<TimeModeManager>();
  return time && time->levelFinished;
}

void CityDrive::restart() {
  replay();
  frame();  // the scene loads at the start of this frame
  for (int i = 0; !clockRunning(engine()); ++i) {
    if (i == kStartFrameLimit) throw std::runtime_error(state_ + " 1 did not start its clock");
    frame();
  }
}

std::unique_ptr<runtime::GameRenderer> cityRenderer(runtime::Window& window, CityDrive& drive,
                                                    int quality) {
  auto renderer = std::make_unique<runtime::GameRenderer>(window);
  renderer->setPoseHooks(carPoseHooks());
  renderer->setMap(*drive.world().map());
  drive.world().releaseMapMesh();
  drive.engine().setQualityLevel(quality);
  renderer->setQuality(quality);
  return renderer;
}

}  // namespace sp::bench
