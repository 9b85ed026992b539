// A time-mode run on the real physics, as the windowed game and
// `skidpad --autopilot TimeCity 1` assemble it: the game over a DriveWorld,
// the level's tutorial already seen, the Autopilot at the wheel. Level 1 of
// the city unless another map's time state is given (TimeWF, TimeDA).
//
//   CityDrive drive;          // the level loaded and its countdown run out
//   each frame: drive.frame();  // the autopilot, the game's frame, the physics
//               drive.gameFrame(); drive.physicsFrame();  // the same, in two halves
//               drive.frame(input);  // or a recorded input in the autopilot's place
//   drive.restart();          // back to the spawn, countdown run out again
//   if (drive.levelFinished()) drive.replay();  // or have the next frames load it
#pragma once

#include <memory>
#include <string>

#include "app/runtime/Autopilot.h"
#include "app/runtime/PhysicsGame.h"
#include "platform/runtime/render/GameRenderer.h"

namespace sp::bench {

class CityDrive {
 public:
  static constexpr float kFrameSeconds = PhysicsGame::kFrameSeconds;

  explicit CityDrive(std::string state = "TimeCity");

  // One fixed 1/60 s frame: the autopilot's input, then engine.frame, then world.update.
  void frame();
  // The same frame with the input given instead of the autopilot's.
  void frame(const runtime::VehicleInput& input);
  // frame() in its two halves, to time each: the autopilot and the game's frame, then the physics.
  void gameFrame();
  void physicsFrame();
  // Loads the level anew and runs frames until its clock runs; the car then
  // stands at the spawn point, controllable.
  void restart();
  // Asks for the level anew, as the results screen's retry does: it loads at
  // the next frame and counts down in the frames after.
  void replay();
  bool levelFinished();

  Engine& engine() { return run_.game.engine(); }
  DriveWorld& world() { return run_.world; }
  runtime::BulletVehicle& car() { return *run_.world.vehicles().playerCar(); }

 private:
  std::string state_;
  PhysicsGame run_;
  Autopilot pilot_;
};

// A renderer for the drive in `window`: the car's poses from the physics, the
// drive's map uploaded (and its mesh let go, as the window does), the game
// and the renderer at `quality`.
std::unique_ptr<runtime::GameRenderer> cityRenderer(runtime::Window& window, CityDrive& drive,
                                                    int quality);

}  // namespace sp::bench
