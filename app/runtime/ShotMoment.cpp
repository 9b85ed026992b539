#include "app/runtime/ShotMoment.h"

#include "modes/TimeModeManager.h"
#include "platform/Vehicle.h"
#include "platform/Widgets.h"

namespace sp {
namespace {

// Frames drawn after the moment comes, for the chase camera's swing behind
// the car; the win panel waits for its tally of time, stars and reward too,
// which ends when its next-level button can be pressed.
constexpr int kMomentSettleFrames = 12;
constexpr int kMostTallyFrames = 360;

bool shows(const Engine& engine, std::string_view panel) { return engine.Find(panel) != nullptr; }

bool tallied(const Engine& engine) {
  GameObject* next = engine.Find("NL");
  const Button* button = next ? next->get<Button>() : nullptr;
  return button && button->interactable;
}

}  // namespace

ShotMoment::ShotMoment(std::string name) : name_(std::move(name)) {}

bool ShotMoment::comes(const Engine& engine) {
  if (name_ == "slide") {
    GameObject* car = engine.Find("PlayerCar");
    const Vehicle* v = car ? car->get<Vehicle>() : nullptr;
    slidingFrames_ = v && v->isDrifting() ? slidingFrames_ + 1 : 0;
    return slidingFrames_ >= kSlideFrames;
  }
  if (name_ == "checkpoint") {
    auto* time = engine.FindObjectOfType<TimeModeManager>();
    return time && time->currentCheckpoint >= 1 && shows(engine, "popupText");
  }
  if (name_ == "win")
    return shows(engine, "winScreen") || shows(engine, "driftNextLevelPanel") ||
           shows(engine, "nextLevelPanel");
  return shows(engine, "failScreen");
}

void ShotMoment::update(const Engine& engine) {
  ++frame_;
  if (!reached() && comes(engine)) reachedAt_ = frame_;
  if (reached() && settledAt_ < 0) {
    bool waitsForTally = name_ == "win" && !tallied(engine);
    if (!waitsForTally || frame_ - reachedAt_ >= kMostTallyFrames) settledAt_ = frame_;
  }
}

bool ShotMoment::settled() const {
  return settledAt_ >= 0 && frame_ - settledAt_ >= kMomentSettleFrames;
}

}  // namespace sp
