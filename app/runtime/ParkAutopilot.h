// A driver for park mode that needs no player. From what a player sees (the
// route arrows, the bay and the chevron that shows the way a parked car faces)
// it plans its way in: along the arrows to the bay's open side, then nose
// first straight into the bay, or, when the bay is to be backed into, past
// its mouth, turning away from it, and straight back in. A kerbside bay to be
// backed into is reached the way a driver parallel parks: stopped beside the
// car ahead, as far past the bay as two full-lock arcs of the car's turning
// circle carry it back, back in on full lock towards the kerb until halfway
// across, on the other lock until straight (the wheels turned standing before
// each arc), then forward or back into the middle. It follows that path
// with the real physics at a walking pace, stops in the middle of the bay and
// presses the park button.
//
//   ParkAutopilot pilot;
//   each frame: vehicles.input() = pilot.drive(engine);  (before engine.frame)
//
// `skidpad --autopilot ParkCity N` runs it on level N (runParkAutopilot) and
// prints the result; the level tool fits the hard levels' clocks to it.
#pragma once

#include <vector>

#include "app/CommandLine.h"
#include "modes/ParkModeManager.h"
#include "platform/Engine.h"
#include "platform/runtime/physics/VehicleInput.h"

namespace sp {

class ParkAutopilot {
 public:
  runtime::VehicleInput drive(Engine& engine);
  bool pressed() const { return phase_ == Phase::Pressed; }

 private:
  enum class Phase { Plan, Route, Reverse, SwingIn, Straighten, Centre, Settle, Pressed };

  void plan(const ParkModeManager& park, const GameObject& car);
  // Steers along `path` (forward or backward) and holds the speed that stops at its end.
  runtime::VehicleInput follow(const std::vector<Vec3>& path, bool backwards, float topKmh,
                               const GameObject& car, float speedKmh, bool& arrived);

  Ref<ParkModeManager> park_;
  ObjectRef car_;
  Phase phase_ = Phase::Plan;
  std::vector<Vec3> route_;   // forward: to the bay's mouth (nose first: into the bay)
  std::vector<Vec3> backIn_;  // backwards from the end of the route into the bay
  // Parallel parking: the bay's centre and facing, the lane's line, which side
  // the kerb is on (+1 right of the car) and how far the bay lies across.
  bool parallel_ = false;
  Vec3 bayCentre_, bayFacing_, laneAt_;
  float kerbSide_ = 1, across_ = 0;
  float settled_ = 0;  // seconds standing still in the bay
  int planRun_ = 0;    // the controller's level run the plan is for
};

// `skidpad --autopilot ParkCity N`: exit 0 when it parked with at least one star and no hit.
int runParkAutopilot(const CommandLine& options);

}  // namespace sp
