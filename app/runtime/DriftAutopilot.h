// A driver for drift mode that needs no player: it links slides round the
// corners of a square, with the real physics on the drift handling. It
// proves each drift level can be won and measures how many points a steady
// run banks, which the level tool fits the marks to.
//
//   DriftAutopilot pilot;
//   each frame: vehicles.input() = pilot.drive(engine);  (before engine.frame)
//
// In the city it follows the level's route arrows (their corners are where it
// slides) and then drives to the finish; on the open maps it laps a square
// that starts 30 m ahead of the spawn and turns right. At each corner it
// turns in with a tap of the handbrake, holds the slide on the throttle with
// the nose a little inside the way it travels, and catches it when the car
// points down the next side, so the drift ends and banks before the next one.
// Near the end of an open level's clock it stops sliding, so that the last
// drift is banked in time.
#pragma once

#include <optional>
#include <vector>

#include "modes/DriftModeBase.h"
#include "platform/Engine.h"
#include "platform/runtime/physics/VehicleInput.h"

namespace sp {

class DriftAutopilot {
 public:
  runtime::VehicleInput drive(Engine& engine);

 private:
  enum class Phase { Straight, Slide };

  void planRoute(Engine& engine, const GameObject& car);
  Vec3 corner(size_t i) const;
  bool looping() const { return finish_ == nullptr; }

  // Found once a scene and kept: searching the tree every frame would cost
  // more than the car's physics.
  Ref<DriftModeBase> drift_;
  ObjectRef car_;
  const GameObject* finish_ = nullptr;  // the city's; none on the open maps
  int plannedLevel_ = 0;
  std::vector<Vec3> route_;  // corners, then the finish in the city
  size_t next_ = 0;
  Phase phase_ = Phase::Straight;
  float phaseSeconds_ = 0;
  float turnSign_ = 1;  // +1 right, -1 left
  std::optional<Vec3> lastPosition_;
  Vec3 travel_{0, 0, 1};  // the way the car moves, flat and unit length
  float stuckSeconds_ = 0;
  float reverseSeconds_ = 0;
};

}  // namespace sp
