// The autopilot of the level being played, at the wheel of the window's car
// (`--play DriftDA 1 --pilot`): the time, drift or park pilot by the level's
// mode, so a windowed run can be driven the same way every time for a
// screenshot of what a real drive leaves on screen.
//
//   LevelPilot pilot(target);
//   each frame: vehicles.input() = pilot.drive(engine);  (before engine.frame)
//
// A free ride has no pilot: drive() gives an empty input there.
#pragma once

#include <optional>
#include <variant>

#include "app/PlayTarget.h"
#include "app/runtime/Autopilot.h"
#include "app/runtime/DriftAutopilot.h"
#include "app/runtime/ParkAutopilot.h"
#include "platform/Engine.h"
#include "platform/runtime/physics/VehicleInput.h"

namespace sp {

class LevelPilot {
 public:
  explicit LevelPilot(const PlayTarget& target);
  runtime::VehicleInput drive(Engine& engine);

 private:
  std::optional<std::variant<Autopilot, DriftAutopilot, ParkAutopilot>> pilot_;
  int frames_ = 0;
};

}  // namespace sp
