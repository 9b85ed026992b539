#include "app/runtime/ParkAutopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>

#include "app/runtime/HeadlessDrive.h"
#include "app/runtime/PhysicsGame.h"
#include "app/runtime/PilotGeometry.h"
#include "modes/InGameCarSpawnManager.h"
#include "platform/Bindings.h"
#include "platform/Vehicle.h"
#include "platform/runtime/physics/BulletVehicle.h"

namespace sp {
namespace {

// Nose first it comes down the aisle at a town pace and turns in at a walk;
// backing in it creeps.
constexpr float kAisleKmh = 18, kTurnKmh = 9, kBackKmh = 6;
constexpr float kStopDecel = 0.8f;  // m/s², planned braking into the stop
constexpr float kRearAxle = 1.3f;   // m behind the car's root
constexpr float kWheelBase = 2.65f;
// How far out of the bay's mouth the nose-first approach runs straight, and
// where a car to be backed in stops before it reverses.
constexpr float kStraightIn = 12, kBackFrom = 16;
// Arrows that end this far to the side of a bay to be backed in mean parallel parking.
constexpr float kParallelBeside = 2;
constexpr float kSwingKmh = 3;
constexpr int kParkFrameLimit = 60 * 240;

// Signed angle from a to b about +Y, radians; positive turns right (+Z towards +X).
float turn(Vec3 a, Vec3 b) { return std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z); }

struct OnPath {
  float along = 0;  // metres from the path's start to the point nearest the car
  float length = 0;
};

OnPath project(const std::vector<Vec3>& path, Vec3 p) {
  OnPath best;
  float bestDistance = 1e30f, start = 0;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    Vec3 leg = path[i + 1] - path[i];
    float length = leg.length();
    float t = length > 0 ? std::clamp(dot(p - path[i], leg) / (length * length), 0.0f, 1.0f) : 0;
    float d = (path[i] + leg * t - p).length();
    if (d < bestDistance) bestDistance = d, best.along = start + t * length;
    start += length;
  }
  best.length = start;
  return best;
}

// The point `s` metres along the path; past its end, on along its last leg.
Vec3 pointAt(const std::vector<Vec3>& path, float s) {
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    float length = (path[i + 1] - path[i]).length();
    if (s <= length || i + 2 == path.size()) return path[i] + unit(path[i + 1] - path[i]) * s;
    s -= length;
  }
  return path.back();
}

// How much the path turns within the next `ahead` metres, radians.
float turnAhead(const std::vector<Vec3>& path, float s, float ahead) {
  Vec3 a = pointAt(path, s), b = pointAt(path, s + ahead / 2), c = pointAt(path, s + ahead);
  return std::fabs(turn(b - a, c - b));
}

// Whether the front wheels have turned to `steer` (a share of full lock), so
// a manoeuvre can wait standing while they turn, as a driver parking does.
bool wheelsAt(const GameObject& car, float steer) {
  const auto* bullet = car.get<runtime::BulletVehicle>();
  if (!bullet) return true;
  float lock = bullet->tuning().maxSteer * 180 / std::numbers::pi_v<float>;
  return std::fabs(bullet->wheelSteerDegrees(0) / lock - steer) < 0.05f;
}

}  // namespace

void ParkAutopilot::plan(const ParkModeManager& park, const GameObject& car) {
  const GameObject* bay = park.parkPlace.get();
  route_.clear();
  backIn_.clear();
  if (!bay || park.currentArrowLocations.empty()) return;
  Vec3 centre = flat(bay->position());
  Vec3 facing = unit(flat(bay->rotation() * Vec3{0, 0, 1}));
  route_.push_back(flat(car.position()));
  for (const ObjectRef& a : park.currentArrowLocations)
    if (const GameObject* o = a.get()) route_.push_back(flat(o->position()));
  // The arrows end on the bay's open side: behind a nose-first car, or in
  // front of one that is to be backed in.
  bool backwards = dot(route_.back() - centre, facing) > 0;
  Vec3 mouth = backwards ? facing : facing * -1;
  Vec3 last = route_.back();
  Vec3 right{facing.z, 0, -facing.x};
  float acrossBay = dot(centre - last, right);
  parallel_ = backwards && std::fabs(acrossBay) > kParallelBeside;
  if (parallel_) {
    // The arrows end in the lane beside the car ahead. Two equal arcs on full
    // lock, the first towards the kerb, take the rear axle `across_` to the
    // side and 2 r sin(a) back, r the turning radius and a the angle each
    // arc turns: the car stops that far ahead of the bay, then backs in.
    bayCentre_ = centre;
    bayFacing_ = facing;
    kerbSide_ = acrossBay > 0 ? 1.0f : -1.0f;
    across_ = std::fabs(acrossBay);
    const auto* bullet = car.get<runtime::BulletVehicle>();
    float radius = kWheelBase / std::tan(bullet ? bullet->tuning().maxSteer : 0.6f);
    float arc = std::acos(std::clamp(1 - across_ / (2 * radius), -1.0f, 1.0f));
    laneAt_ = last + facing * (dot(centre - last, facing) + 2 * radius * std::sin(arc));
    route_.back() = laneAt_;
  } else if (backwards) {
    route_.push_back(centre + mouth * kBackFrom);
    backIn_ = {centre + mouth * kBackFrom, centre};
  } else {
    // Arrows that already lead in (a kerbside bay's) need no straight of its own.
    if (dot(route_.back() - centre, mouth) > kStraightIn)
      route_.push_back(centre + mouth * kStraightIn);
    route_.push_back(centre);
  }
}

runtime::VehicleInput ParkAutopilot::follow(const std::vector<Vec3>& path, bool backwards,
                                            float topKmh, const GameObject& car, float speedKmh,
                                            bool& arrived) {
  runtime::VehicleInput input;
  Vec3 heading = unit(flat(car.rotation() * Vec3{0, 0, 1}));
  Vec3 root = flat(car.position());
  Vec3 pivot = root - heading * kRearAxle;
  OnPath at = project(path, pivot);
  float speed = speedKmh / 3.6f;
  float lookAhead = 3.5f + 0.3f * speed;
  Vec3 aim = pointAt(path, at.along + lookAhead);

  Vec3 moving = backwards ? heading * -1 : heading;
  float alpha = turn(moving, aim - pivot);
  float wheels = std::atan(2 * kWheelBase * std::sin(alpha) / lookAhead);
  const auto* bullet = car.get<runtime::BulletVehicle>();
  float maxSteer = bullet ? bullet->tuning().maxSteer : 0.6f;
  input.steer = std::clamp((backwards ? -wheels : wheels) / maxSteer, -1.0f, 1.0f);

  // The stop is measured at the car's root, along the path's last leg.
  Vec3 lastLeg = unit(path.back() - path[path.size() - 2]);
  float left = dot(path.back() - root, lastLeg);
  if (at.length - at.along > 6) left = std::max(left, at.length - at.along);
  float top = turnAhead(path, at.along, 10) > 0.35f ? std::min(topKmh, kTurnKmh) : topKmh;
  float target = std::min(top, std::sqrt(2 * kStopDecel * std::max(left - 0.05f, 0.0f)) * 3.6f);
  if (left > 0.3f) target = std::max(target, 2.5f);
  if (left <= 0.05f) target = 0;

  if (target == 0 && speedKmh < 1) {
    input.handbrake = true;
    arrived = speedKmh < 0.3f;
    input.steer = 0;
    return input;
  }
  float push = std::clamp((target - speedKmh) / 4, -1.0f, 1.0f);
  if (target == 0) push = -1;
  input.throttle = backwards ? -push : push;
  return input;
}

runtime::VehicleInput ParkAutopilot::drive(Engine& engine) {
  runtime::VehicleInput idle;
  if (!park_) park_ = engine.FindObjectOfType<ParkModeManager>();
  if (!car_) car_ = engine.Find("PlayerCar");
  ParkModeManager* park = park_.get();
  GameObject* car = car_.get();
  const Vehicle* vehicle = car ? car->get<Vehicle>() : nullptr;
  if (!park || !vehicle) return idle;
  if (planRun_ != park->levelRun) {
    planRun_ = park->levelRun;
    phase_ = Phase::Plan;
  }
  if (phase_ == Phase::Plan) {
    plan(*park, *car);
    settled_ = 0;
    phase_ = route_.size() >= 2 ? Phase::Route : Phase::Pressed;
  }
  bool arrived = false;
  float speed = vehicle->speedKmh();
  switch (phase_) {
    case Phase::Route: {
      runtime::VehicleInput in = follow(route_, false, kAisleKmh, *car, speed, arrived);
      if (arrived)
        phase_ = parallel_ ? Phase::SwingIn : backIn_.empty() ? Phase::Settle : Phase::Reverse;
      return in;
    }
    case Phase::Reverse: {
      runtime::VehicleInput in = follow(backIn_, true, kBackKmh, *car, speed, arrived);
      if (arrived) phase_ = Phase::Settle;
      return in;
    }
    case Phase::SwingIn:
    case Phase::Straighten: {
      runtime::VehicleInput in;
      Vec3 heading = unit(flat(car->rotation() * Vec3{0, 0, 1}));
      Vec3 right{bayFacing_.z, 0, -bayFacing_.x};
      Vec3 pivot = flat(car->position()) - heading * kRearAxle;
      float crossed = dot(pivot - laneAt_, right) * kerbSide_;
      // Backing on full lock towards the kerb swings the tail in; the same
      // again on the other lock brings the car straight twice as far across.
      if (phase_ == Phase::SwingIn && crossed >= across_ / 2) phase_ = Phase::Straighten;
      if (phase_ == Phase::Straighten && std::fabs(turn(heading, bayFacing_)) < 0.03f) {
        phase_ = Phase::Centre;
        return in;
      }
      in.steer = phase_ == Phase::SwingIn ? kerbSide_ : -kerbSide_;
      // Rolling on while slow steering swaps lock would carry the car into the kerb.
      if (!wheelsAt(*car, in.steer)) {
        in.handbrake = true;
        return in;
      }
      in.throttle = -std::clamp((kSwingKmh - speed) / 4, -1.0f, 1.0f);
      return in;
    }
    case Phase::Centre: {
      // Forward or back along the kerb into the middle of the bay.
      bool back = dot(flat(car->position()) - bayCentre_, bayFacing_) > 0;
      Vec3 from = bayCentre_ + bayFacing_ * (back ? 8.0f : -8.0f);
      runtime::VehicleInput in = follow({from, bayCentre_}, back, kSwingKmh, *car, speed, arrived);
      if (arrived) phase_ = Phase::Settle;
      return in;
    }
    case Phase::Settle: {
      settled_ += engine.time().deltaTime;
      GameObject* button = park->parkButton.get();
      if (settled_ > 0.5f && button && button->activeInHierarchy())
        if (Button* b = button->get<Button>(); b && click(*b)) phase_ = Phase::Pressed;
      break;
    }
    default:
      break;
  }
  idle.handbrake = true;
  return idle;
}

int runParkAutopilot(const CommandLine& c) {
  const PlayTarget& target = *c.autopilot;
  PhysicsGame run(GameOptions{c.dataDir, c.savePath});
  run.game.engine().echoLog = c.verbose;
  ParkAutopilot pilot;
  run.game.start(PhysicsGame::kFrameSeconds);
  run.game.play(target);
  Engine& engine = run.game.engine();
  Ref<ParkModeManager> found;
  Ref<InGameCarSpawnManager> manager;
  int frame = 0, drivingFrames = 0;
  float clockAtPress = 0;
  for (; frame < kParkFrameLimit; ++frame) {
    if (frame < 5) closeTutorials(engine);
    run.frame(pilot.drive(engine));
    if (!found) found = engine.FindObjectOfType<ParkModeManager>();
    if (!manager) manager = engine.FindObjectOfType<InGameCarSpawnManager>();
    ParkModeManager* park = found.get();
    if (!park) continue;
    if (!park->parked) {
      ++drivingFrames;
      clockAtPress = park->hardLevelCurrentTime;
    }
    const GameObject* fail = park->failScreen.get();
    if (fail && fail->activeInHierarchy() && !park->parked) break;
    const Button* reward = park->parkRewardButton.get();
    if (park->levelWinStarted && reward && reward->interactable) break;
    if (c.verbose && frame % 60 == 0)
      if (GameObject* car = engine.Find("PlayerCar")) {
        Vec3 p = car->position();
        std::printf("%6.1f s  car %8.2f %8.2f  %5.1f km/h  points %d  health %d\n",
                    frame * PhysicsGame::kFrameSeconds, p.x, p.z, car->get<Vehicle>()->speedKmh(),
                    park->currentparkPointForCurrentLevel,
                    manager ? manager.get()->GetCarHealth() : 0);
      }
  }
  ParkModeManager* park = found.get();
  InGameCarSpawnManager* m = manager.get();
  if (!park || !m) {
    std::cerr << "skidpad: park mode did not start on " << target.state << "\n";
    run.game.quit();
    return 1;
  }
  bool won = park->levelWinStarted;
  int health = m->GetCarHealth(), stars = won ? park->starPoint : 0;
  char line[256];
  int n = std::snprintf(line, sizeof line,
                        "%s %d: %s after %.1f s of driving, %d park points (grade %d), health %d: "
                        "%d star%s",
                        target.state.c_str(), park->currentLevel, won ? "parked" : "not parked",
                        drivingFrames * PhysicsGame::kFrameSeconds,
                        park->currentparkPointForCurrentLevel, park->parkGrade, health, stars,
                        stars == 1 ? "" : "s");
  if (park->isHardLevel() && n > 0 && static_cast<size_t>(n) < sizeof line)
    std::snprintf(line + n, sizeof line - static_cast<size_t>(n), ", %.1f s left on the clock",
                  clockAtPress);
  std::cout << line << "\n";
  run.game.quit();
  bool clean = health == m->maxHealth;
  bool inTime = !park->isHardLevel() || clockAtPress > 0;
  return won && stars >= 1 && clean && inTime ? 0 : 1;
}

}  // namespace sp
