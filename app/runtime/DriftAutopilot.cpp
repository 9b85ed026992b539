#include "app/runtime/DriftAutopilot.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/PilotGeometry.h"
#include "modes/DriftModeManager.h"
#include "platform/Vehicle.h"

namespace sp {
namespace {

constexpr float kSide = 60;             // m, the open maps' square
constexpr float kEntryKmh = 55;         // how fast it arrives at a corner it slides round
constexpr float kCruiseKmh = 85;        // on the way between corners
constexpr float kSlideDegrees = 28;     // how far the nose points inside the way it travels
constexpr float kKickSeconds = 0.3f;    // the handbrake tap that frees the rear
constexpr float kCaughtDegrees = 12;    // the slide is caught this close to the next side
constexpr float kLongestSlide = 4;      // s
constexpr float kLastSlideBefore = 3;   // s left on an open level's clock
constexpr float kMaxSteerDegrees = 40;  // the drift handling's full lock

}  // namespace

Vec3 DriftAutopilot::corner(size_t i) const {
  if (route_.empty()) return {};
  return looping() ? route_[i % route_.size()] : route_[std::min(i, route_.size() - 1)];
}

void DriftAutopilot::planRoute(Engine&, const GameObject& car) {
  route_.clear();
  next_ = 0;
  phase_ = Phase::Straight;
  finish_ = nullptr;
  plannedLevel_ = drift_->currentLevel;
  if (auto* city = dynamic_cast<DriftModeManager*>(drift_.get())) {
    for (const ObjectRef& arrow : city->currentArrowLocations)
      if (const GameObject* a = arrow.get()) route_.push_back(flat(a->position()));
    finish_ = city->finishCheckpoint.get();
    if (finish_) route_.push_back(flat(finish_->position()));
    return;
  }
  Vec3 p = flat(car.position());
  Vec3 f = unit(flat(car.rotation() * Vec3{0, 0, 1}));
  Vec3 r{f.z, 0, -f.x};
  float half = kSide / 2;
  route_ = {p + f * half, p + f * half + r * kSide, p - f * half + r * kSide, p - f * half};
}

runtime::VehicleInput DriftAutopilot::drive(Engine& engine) {
  runtime::VehicleInput input;
  if (!drift_) drift_ = engine.FindObjectOfType<DriftModeBase>();
  if (!car_) car_ = engine.Find("PlayerCar");
  GameObject* carObject = car_.get();
  DriftModeBase* drift = drift_.get();
  if (!carObject || !drift || drift->levelFinished) return input;
  const Vehicle* car = carObject->get<Vehicle>();
  if (!car) return input;
  if (route_.empty() || plannedLevel_ != drift->currentLevel) planRoute(engine, *carObject);
  if (route_.empty()) return input;

  float dt = engine.time().deltaTime;
  Vec3 position = flat(carObject->position());
  if (lastPosition_ && (position - *lastPosition_).length() > 0.02f)
    travel_ = unit(position - *lastPosition_);
  lastPosition_ = position;
  Vec3 forward = unit(flat(carObject->rotation() * Vec3{0, 0, 1}));
  float speed = toMetresPerSecond(car->speedKmh());

  Vec3 target = corner(next_);
  bool last = !looping() && next_ + 1 >= route_.size();
  Vec3 from = next_ > 0 ? corner(next_ - 1) : position;
  Vec3 out = last ? unit(target - from) : unit(corner(next_ + 1) - target);
  float turn = last ? 0 : turnDegrees(unit(target - from), out);
  float distance = (target - position).length();
  bool slideHere = std::fabs(turn) > 45 &&
                   !(looping() && drift->gameStarted && drift->startTime < kLastSlideBefore);

  if (phase_ == Phase::Slide) {
    phaseSeconds_ += dt;
    float beta = turnDegrees(travel_, forward);  // the nose's angle off the way it moves
    float left = turnSign_ * turnDegrees(travel_, out);
    if (phaseSeconds_ < kKickSeconds) {
      input.steer = turnSign_;
      input.handbrake = true;
      input.throttle = 0.6f;
    } else {
      // Front wheels along the way the car moves, plus a correction that
      // holds the nose at the slide angle inside the turn.
      float steer = -beta + 1.2f * (turnSign_ * kSlideDegrees - beta);
      input.steer = std::clamp(steer / kMaxSteerDegrees, -1.0f, 1.0f);
      input.throttle = car->speedKmh() < 30 ? 1.0f : 0.8f;
    }
    if (left < kCaughtDegrees || phaseSeconds_ > kLongestSlide) {
      phase_ = Phase::Straight;
      ++next_;
    }
    return input;
  }

  float aim = turnDegrees(forward, target - position);
  input.steer = std::clamp(aim / 25.0f, -1.0f, 1.0f);
  float turnIn = 6 + speed * 0.6f;
  float arrive = toMetresPerSecond(slideHere ? kEntryKmh : kCruiseKmh);
  float allowed =
      std::sqrt(arrive * arrive + 2 * kPlannedBrake * std::max(distance - turnIn, 0.0f));
  allowed = std::min({allowed, toMetresPerSecond(kCruiseKmh),
                      toMetresPerSecond(std::max(20.0f, kCruiseKmh - std::fabs(aim)))});
  input.throttle = std::clamp((allowed - speed) / 4.0f, -1.0f, 1.0f);
  if (slideHere && distance < turnIn && car->controllable()) {
    phase_ = Phase::Slide;
    phaseSeconds_ = 0;
    turnSign_ = turn > 0 ? 1.0f : -1.0f;
  } else if (!last && distance < 8) {
    ++next_;
  }

  if (reverseSeconds_ > 0) {
    reverseSeconds_ -= dt;
    input.throttle = -1;
    input.steer = -input.steer;
    return input;
  }
  bool pushing = car->controllable() && input.throttle > 0.5f && car->speedKmh() < kStuckKmh;
  stuckSeconds_ = pushing ? stuckSeconds_ + dt : 0;
  if (stuckSeconds_ > kStuckAfter) {
    stuckSeconds_ = 0;
    reverseSeconds_ = kReverseFor;
  }
  return input;
}

}  // namespace sp
