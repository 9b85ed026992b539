#include "app/runtime/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/PilotGeometry.h"
#include "platform/Vehicle.h"

namespace sp {
namespace {

constexpr float kTopKmh = 150;
// The speed it takes a right-angle turn at, and how hard it brakes (m/s²)
// when it plans the slowdown before one.
constexpr float kRightAngleKmh = 36;
// How far ahead along the way it looks when it steers, plus a part of its speed.
constexpr float kLookAhead = 7;

// How fast the car may arrive at the checkpoint, given the turn it makes there.
float cornerKmh(float turn) {
  float sharpness = std::clamp(std::fabs(turn) / 90.0f, 0.0f, 2.0f);
  if (sharpness < 0.05f) return kTopKmh;
  return std::clamp(kRightAngleKmh / std::sqrt(sharpness), 20.0f, kTopKmh);
}

// The point `ahead` metres on along the way start -> corner -> exit from
// where the car is alongside it: following it rounds the corner inside the
// junction instead of overshooting it.
Vec3 lookAhead(Vec3 start, Vec3 corner, Vec3 exit, Vec3 car, float ahead) {
  Vec3 leg = corner - start;
  float length = leg.length();
  Vec3 along = length > 0 ? leg * (1 / length) : Vec3{0, 0, 1};
  float s = std::clamp(dot(car - start, along), 0.0f, length) + ahead;
  if (s <= length) return start + along * s;
  Vec3 next = exit - corner;
  float nextLength = next.length();
  if (nextLength <= 0) return corner + along * (s - length);
  return corner + next * ((s - length) / nextLength);
}

}  // namespace

runtime::VehicleInput Autopilot::drive(Engine& engine) {
  runtime::VehicleInput input;
  if (!time_) time_ = engine.FindObjectOfType<TimeModeManager>();
  if (!car_) car_ = engine.Find("PlayerCar");
  GameObject* carObject = car_.get();
  TimeModeManager* time = time_.get();
  if (!carObject || !time || time->levelFinished) return input;
  const Vehicle* car = carObject->get<Vehicle>();
  auto index = static_cast<size_t>(time->currentCheckpoint);
  if (!car || index >= time->currentLocations.size()) return input;
  const GameObject* target = time->currentLocations[index].get();
  if (!target) return input;
  const GameObject* after =
      index + 1 < time->currentLocations.size() ? time->currentLocations[index + 1].get() : nullptr;

  Vec3 position = flat(carObject->position());
  if (index != legIndex_ || !legStart_) {
    // A new leg starts where the car is: at the spawn, or in the gate it just passed.
    legIndex_ = index;
    legStart_ = index > 0 && time->currentLocations[index - 1].get()
                    ? flat(time->currentLocations[index - 1]->position())
                    : position;
  }
  Vec3 corner = flat(target->position());
  Vec3 exit = after ? flat(after->position()) : corner + (corner - *legStart_);
  float speed = toMetresPerSecond(car->speedKmh());
  Vec3 aim = lookAhead(*legStart_, corner, exit, position, kLookAhead + speed * 0.3f);

  Vec3 forward = flat(carObject->rotation() * Vec3{0, 0, 1});
  float steerAngle = turnDegrees(forward, aim - position);
  float distance = (corner - position).length();
  float turnThere = after ? turnDegrees(corner - *legStart_, exit - corner) : 0;

  // The fastest speed from which planned braking still makes the turn there.
  float arrive = toMetresPerSecond(after ? cornerKmh(turnThere) : kTopKmh);
  float allowed = std::sqrt(arrive * arrive + 2 * kPlannedBrake * std::max(distance - 6, 0.0f));
  // Pointing away from the way: slow down so the turn stays tight.
  allowed = std::min(allowed, toMetresPerSecond(cornerKmh(steerAngle) + 10));

  input.steer = std::clamp(steerAngle / 25.0f, -1.0f, 1.0f);
  input.throttle = std::clamp((allowed - speed) / 4.0f, -1.0f, 1.0f);

  float seconds = engine.time().deltaTime;
  if (reverseSeconds_ > 0) {
    reverseSeconds_ -= seconds;
    input.throttle = -1;
    input.steer = -input.steer;
    return input;
  }
  bool pushing = car->controllable() && input.throttle > 0.5f && toKmh(speed) < kStuckKmh;
  stuckSeconds_ = pushing ? stuckSeconds_ + seconds : 0;
  if (stuckSeconds_ > kStuckAfter) {
    stuckSeconds_ = 0;
    reverseSeconds_ = kReverseFor;
  }
  return input;
}

}  // namespace sp
