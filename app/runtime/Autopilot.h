// A driver for time mode that needs no player: it steers the real car at the
// current checkpoint and brakes for the turn it will take there, as a careful
// human would. It proves that each level can be won and measures how much
// time a clean run leaves.
//
//   Autopilot pilot;
//   each frame: vehicles.input() = pilot.drive(engine);  (before engine.frame)
//
// It reads only what a player sees: the car, the checkpoint it drives at and
// the one after (the arrow's route), and follows the way between them. When the car stands still
// against something for a while it backs off and tries again.
#pragma once

#include <optional>

#include "modes/TimeModeManager.h"
#include "platform/Engine.h"
#include "platform/runtime/physics/VehicleInput.h"

namespace sp {

class Autopilot {
 public:
  runtime::VehicleInput drive(Engine& engine);

 private:
  // Found once a scene and kept: searching the tree every frame would cost
  // more than the car's physics.
  Ref<TimeModeManager> time_;
  ObjectRef car_;
  size_t legIndex_ = 0;
  std::optional<Vec3> legStart_;  // where the way to the current checkpoint began
  float stuckSeconds_ = 0;
  float reverseSeconds_ = 0;
};

}  // namespace sp
