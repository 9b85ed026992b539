#include "app/runtime/LevelPilot.h"

#include "app/runtime/HeadlessDrive.h"

namespace sp {
namespace {

// Tutorials open as a level starts; searching the tree for them later would cost every frame.
constexpr int kTutorialFrames = 120;

}  // namespace

LevelPilot::LevelPilot(const PlayTarget& target) {
  if (target.mode == "TimeMode") pilot_.emplace(std::in_place_type<Autopilot>);
  if (target.mode == "DriftMode") pilot_.emplace(std::in_place_type<DriftAutopilot>);
  if (target.mode == "ParkMode") pilot_.emplace(std::in_place_type<ParkAutopilot>);
}

runtime::VehicleInput LevelPilot::drive(Engine& engine) {
  if (!pilot_) return {};
  // A pilot reads the road, not the tutorial: it closes it as a player would.
  if (frames_ < kTutorialFrames) {
    ++frames_;
    closeTutorials(engine);
  }
  return std::visit([&](auto& p) { return p.drive(engine); }, *pilot_);
}

}  // namespace sp
