/*
 * Turns the driver's input and the tuning into forces on one chassis, once a physics step.
 * updateAction sets the order: read contacts and slip, set wheel forces and steering, add drag and
 * yaw corrections, let btRaycastVehicle cast its rays and apply tyre impulses, then read the new
 * skid values. Bullet calls back into updateFriction during that update. Wheel load, ground
 * contact and skid stay in btWheelInfo between steps, so code ahead of updateVehicle works with
 * the values of the step before.
 */
#include "platform/runtime/physics/CarDynamics.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/physics/BulletMath.h"
#include "platform/runtime/physics/PhysicsBody.h"
#include "platform/runtime/physics/PhysicsWorld.h"

namespace sp::runtime {
namespace {

constexpr float kPedalDeadZone = 0.05f;
// Below this speed (m/s) against the gear, a pedal selects the other gear
// instead of braking.
constexpr float kGearChangeSpeed = 1.0f;
// 1/s: how fast rotation past the slide limit is taken away.
constexpr float kSlideDamping = 12.0f;

float pedal(float value, float low) {
  return std::isfinite(value) ? std::clamp(value, low, 1.0f) : 0.0f;
}

btVector3 axis(const btTransform& t, int i) { return t.getBasis().getColumn(i); }

}  // namespace

// Keeps references to the tuning, chassis and raycaster, so all three must outlive this object.
CarDynamics::CarDynamics(const VehicleTuning& tuning, btRigidBody& chassis,
                         VehicleRaycaster& raycaster, uint32_t chassisId)
    : btRaycastVehicle(btVehicleTuning(), &chassis, &raycaster),
      tuning_(tuning),
      chassis_(chassis),
      raycaster_(raycaster),
      chassisId_(chassisId) {
  setCoordinateSystem(0, 1, 2);
  btVehicleTuning wheel;
  wheel.m_suspensionStiffness = tuning.suspensionStiffness;
  wheel.m_suspensionCompression = tuning.compressionDamping;
  wheel.m_suspensionDamping = tuning.relaxationDamping;
  // Bullet takes the travel in centimetres: 0.3 becomes 30.
  wheel.m_maxSuspensionTravelCm = tuning.suspensionTravel * 100;
  wheel.m_maxSuspensionForce = tuning.maxSuspensionForce;
  float front = 0, rear = 0;
  for (const SuspensionMount& m : tuning.wheels) {
    wheel.m_frictionSlip = m.front ? tuning.frontGrip : tuning.rearGrip;
    // The chassis transform sits at the centre of mass, so mounts are measured from there.
    btVector3 mount = toBullet(m.position - tuning.centreOfMass);
    btWheelInfo& w = addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                              tuning.suspensionRestLength, tuning.wheelRadius, wheel, m.front);
    w.m_rollInfluence = tuning.rollInfluence;
    // btWheelInfo leaves these to the first step, but drive() reads the
    // suspension force before that step: garbage there once launched a car.
    w.m_wheelsSuspensionForce = 0;
    w.m_skidInfo = 1;
    w.m_suspensionRelativeVelocity = 0;
    w.m_clippedInvContactDotSuspension = 1;
    (m.front ? front : rear) = m.position.z - tuning.centreOfMass.z;
  }
  // The floor keeps the division in assistYaw() away from zero; axles at 1.3 and -1.2 give 2.5.
  wheelbase_ = std::max(front - rear, 0.5f);
  rearAxleZ_ = rear;
  slides_.resize(tuning.wheels.size());
  previous_ = current_ = chassis.getCenterOfMassTransform();
}

// Call it after the chassis has been moved, since the poses are taken from its transform. Clearing
// the slides stops a skid segment from stretching from the old place to the new one.
void CarDynamics::reset() {
  gear_ = 1;
  steering_ = 0;
  handbrake_ = false;
  drifting_ = false;
  for (Slide& s : slides_) s = Slide{};
  for (int i = 0; i < getNumWheels(); ++i) {
    setSteeringValue(0, i);
    applyEngineForce(0, i);
    setBrake(0, i);
    getWheelInfo(i).m_skidInfo = 1;
  }
  resetSuspension();
  // Equal poses leave nothing to blend, so the car is not drawn sweeping across the jump.
  previous_ = current_ = chassis_.getCenterOfMassTransform();
}

// Bullet's skid info is 1 at full grip and falls as the tyre slides, so 0.7 gives 0.3. A wheel in
// the air or out of range gives 0.
float CarDynamics::skidRatio(int wheel) const {
  if (wheel < 0 || wheel >= getNumWheels()) return 0;
  const btWheelInfo& w = getWheelInfo(wheel);
  return w.m_raycastInfo.m_isInContact ? 1.0f - w.m_skidInfo : 0.0f;
}

int CarDynamics::wheelsOnGround() const {
  int n = 0;
  for (int i = 0; i < getNumWheels(); ++i) n += getWheelInfo(i).m_raycastInfo.m_isInContact;
  return n;
}

void CarDynamics::updateAction(btCollisionWorld* world, btScalar step) {
  // The collision pass of this step has just run: its manifolds are fresh.
  trackContacts(*world);
  float forwardSpeed =
      chassis_.getLinearVelocity().dot(axis(chassis_.getCenterOfMassTransform(), 2));
  Slip slip = measureSlip();
  watchSlip(slip);
  drive(step, forwardSpeed);
  applyAir(step, forwardSpeed);
  assistYaw(step, forwardSpeed);
  limitSlide(step, slip);
  // drive() has read the surface grip by now; updateFriction() reads it again after the new casts.
  raycaster_.restart();
  updateVehicle(step);
  // Needs the skid info that updateVehicle() has just worked out.
  pushSlidingWheels(step);
  laySkids();
  previous_ = current_;
  current_ = chassis_.getCenterOfMassTransform();
}

// Runs inside updateVehicle(), after the wheel rays and before the tyre impulses. Grip is rebuilt
// from the tuning each time, so handbrake loosening does not pile up: 2 times 0.5 on a 0.8 surface
// gives 0.8.
void CarDynamics::updateFriction(btScalar step) {
  for (int i = 0; i < getNumWheels(); ++i) {
    btWheelInfo& w = getWheelInfo(i);
    float grip = w.m_bIsFrontWheel ? tuning_.frontGrip : tuning_.rearGrip;
    if (handbrake_ && !w.m_bIsFrontWheel) grip *= tuning_.handbrakeRearGrip;
    w.m_frictionSlip = grip * raycaster_.grip(i);
  }
  btRaycastVehicle::updateFriction(step);
}

void CarDynamics::trackContacts(btCollisionWorld& world) {
  btDispatcher& dispatcher = *world.getDispatcher();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // A manifold can exist while only the bounding boxes overlap, with no contact point yet.
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* other = m->getBody0() == &chassis_   ? m->getBody1()
                                     : m->getBody1() == &chassis_ ? m->getBody0()
                                                                  : nullptr;
    if (!other || !other->hasContactResponse()) continue;
    const BodyInfo* info = bodyInfo(other);
    if (!info) continue;
    // Points with a positive distance are only near; one point at or below zero makes the touch
    // firm.
    bool firm = false;
    for (int p = 0; p < m->getNumContacts(); ++p)
      firm = firm || m->getContactPoint(p).getDistance() <= 0;
    contacts_.report({{chassisId_, info->id, 0}, {}, info->owner, info->tag()}, firm);
  }
  contacts_.endPass(contactChanges_);
}

// Force for full throttle. At half the top speed the share squared is 0.25, so three quarters of
// the acceleration is left, plus the resistance; close to the top only the resistance remains.
// Rolling against the gear counts as standing still.
float CarDynamics::pull(float speedInGear, bool boosted) const {
  bool reverse = gear_ < 0;
  float top = (reverse ? tuning_.reverseTopSpeedKmh : tuning_.topSpeedKmh) / kKmh;
  float accel = reverse ? tuning_.reverseAcceleration : tuning_.acceleration;
  if (boosted) {
    top *= tuning_.nosTopSpeedFactor;
    accel *= tuning_.nosAccelerationFactor;
  }
  float v = std::max(speedInGear, 0.0f);
  if (v >= top) return 0;
  float share = v / top;
  float resistance = tuning_.dragCoefficient * v * v +
                     tuning_.rollingResistance * tuning_.massKg * PhysicsWorld::kGravity;
  return tuning_.massKg * accel * (1 - share * share) + resistance;
}

void CarDynamics::drive(btScalar step, float forwardSpeed) {
  VehicleInput in = controllable ? input : VehicleInput{};
  float throttle = pedal(in.throttle, -1);
  float steer = pedal(in.steer, -1);
  // At 5 m/s forward, full reverse throttle keeps gear 1 and brakes; under 1 m/s it selects -1 and
  // the same pedal drives backwards.
  if (throttle > kPedalDeadZone && forwardSpeed > -kGearChangeSpeed) gear_ = 1;
  if (throttle < -kPedalDeadZone && forwardSpeed < kGearChangeSpeed) gear_ = -1;
  float inGear = throttle * static_cast<float>(gear_);  // > 0 drives, < 0 brakes
  float engine =
      inGear > 0 ? inGear * pull(forwardSpeed * static_cast<float>(gear_), in.nos && tuning_.nos) *
                       static_cast<float>(gear_)
                 : 0.0f;
  float brake = controllable ? std::max(-inGear, 0.0f) : 1.0f;
  handbrake_ = in.handbrake;

  int driven = 0;
  for (int i = 0; i < getNumWheels(); ++i) {
    bool front = getWheelInfo(i).m_bIsFrontWheel;
    driven += (front ? tuning_.frontDrive : tuning_.rearDrive) && !(handbrake_ && !front);
  }
  float mass = tuning_.massKg;
  for (int i = 0; i < getNumWheels(); ++i) {
    btWheelInfo& w = getWheelInfo(i);
    bool front = w.m_bIsFrontWheel;
    bool locked = handbrake_ && !front;
    // A locked wheel must get no engine force, because Bullet ignores the brake on a wheel that
    // has one. With rear drive alone the handbrake leaves no driven wheel, hence the check before
    // dividing.
    bool drives = (front ? tuning_.frontDrive : tuning_.rearDrive) && !locked && driven > 0;
    float force = drives ? engine / static_cast<float>(driven) : 0.0f;
    // btRaycastVehicle counts half the drive impulse against the friction
    // limit, so a wheel slips past twice its grip times its load.
    float grip = (front ? tuning_.frontGrip : tuning_.rearGrip) * raycaster_.grip(i);
    float limit = tuning_.tractionLimit * 2 * grip * w.m_wheelsSuspensionForce;
    applyEngineForce(std::clamp(force, -limit, limit), i);
    float braking = brake * mass * tuning_.braking / static_cast<float>(getNumWheels());
    if (locked) braking += mass * tuning_.handbrakeBraking / 2;
    // Bullet takes the brake as an impulse for the step but the engine as a force, so only the
    // brake is multiplied by step.
    setBrake(braking * step, i);
  }

  float lock = steeringLock(forwardSpeed);
  float turn = lock / tuning_.steerSeconds * step;
  // A lock that shrinks with speed cuts the angle at once; the turn rate limits only the move
  // towards the new target.
  steering_ = std::clamp(steering_, -lock, lock);
  steering_ += std::clamp(steer * lock - steering_, -turn, turn);
  for (int i = 0; i < getNumWheels(); ++i)
    setSteeringValue(getWheelInfo(i).m_bIsFrontWheel ? steering_ : 0.0f, i);
}

// The angle whose turn would use up the front grip, scaled by a margin. With held at 25 it is
// about 14 degrees at 10 m/s and 1.6 at 30. The floor under the squared speed avoids dividing by
// zero at rest.
float CarDynamics::steeringLock(float speed) const {
  float held = tuning_.frontGrip * PhysicsWorld::kGravity * wheelbase_;
  float gripTurn = std::atan(held / std::max(speed * speed, 1e-3f));
  return std::min(tuning_.maxSteer, tuning_.steerGripMargin * gripTurn);
}

void CarDynamics::applyAir(btScalar step, float forwardSpeed) {
  btVector3 v = chassis_.getLinearVelocity();
  float speed = v.length();
  if (speed < 1e-3f) return;
  btVector3 impulse = v * (-tuning_.dragCoefficient * speed * step);
  if (wheelsOnGround() > 0) {
    float rolling = tuning_.rollingResistance * tuning_.massKg * PhysicsWorld::kGravity * step;
    // Capped at the car's momentum, so rolling resistance can stop it but not push it backwards.
    impulse -= v * (std::min(rolling, tuning_.massKg * speed) / speed);
    btVector3 up = axis(chassis_.getCenterOfMassTransform(), 1);
    impulse -= up * (tuning_.downforceCoefficient * forwardSpeed * forwardSpeed * step);
  }
  chassis_.applyCentralImpulse(impulse);
}

// Pulls the yaw rate towards what the steering angle asks for, held to what the grip allows. At 10
// m/s, a tangent of 0.1 and a 2.5 m wheelbase ask for 0.4 rad/s. Pitch and roll stay as they are.
void CarDynamics::assistYaw(btScalar step, float forwardSpeed) {
  if (tuning_.yawAssist <= 0 || wheelsOnGround() < 3) return;
  btVector3 up = axis(chassis_.getCenterOfMassTransform(), 1);
  btVector3 spin = chassis_.getAngularVelocity();
  float yaw = spin.dot(up);
  float grip = (tuning_.frontGrip + tuning_.rearGrip) / 2 * PhysicsWorld::kGravity;
  float held = grip / std::max(std::fabs(forwardSpeed), 1.0f);
  float steered = std::clamp(forwardSpeed * std::tan(steering_) / wheelbase_, -held, held);
  float share = std::min(1.0f, tuning_.yawAssist * step);
  chassis_.setAngularVelocity(spin + up * ((steered - yaw) * share));
}

void CarDynamics::pushSlidingWheels(btScalar step) {
  if (tuning_.slideDrive <= 0) return;
  btVector3 forward = axis(chassis_.getCenterOfMassTransform(), 2);
  btVector3 push(0, 0, 0);
  for (int i = 0; i < getNumWheels(); ++i) {
    const btWheelInfo& w = getWheelInfo(i);
    if (!w.m_raycastInfo.m_isInContact || w.m_engineForce == 0 || w.m_skidInfo >= 1) continue;
    const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
    btVector3 along = forward - normal * forward.dot(normal);
    if (along.length2() < 1e-4f) continue;
    push += along.normalized() * (w.m_engineForce * (1 - w.m_skidInfo) * tuning_.slideDrive * step);
  }
  chassis_.applyCentralImpulse(push);
}

CarDynamics::Slip CarDynamics::measureSlip() const {
  const btTransform& t = chassis_.getCenterOfMassTransform();
  const btVector3 up(0, 1, 0);
  btVector3 forward = axis(t, 2);
  forward -= up * forward.dot(up);
  if (forward.length2() < 1e-4f) return {};
  forward.normalize();
  btVector3 right = up.cross(forward);
  btVector3 v = chassis_.getVelocityInLocalPoint(t.getBasis() * btVector3(0, 0, rearAxleZ_));
  float along = v.dot(forward), across = v.dot(right);
  // The absolute value makes straight reversing read 0 degrees, not 180.
  float degrees = std::atan2(across, std::fabs(along)) * 180.0f / std::numbers::pi_v<float>;
  return {std::sqrt(along * along + across * across) * kKmh, degrees, true};
}

// Between the two angles the state holds: 10 degrees keeps a drift going but starts none. Wheels
// on the ground matter only for the start, so a hop does not end a drift.
void CarDynamics::watchSlip(const Slip& slip) {
  if (!slip.known) return;
  float angle = std::fabs(slip.degrees);
  if (!drifting_) {
    drifting_ = wheelsOnGround() >= 2 && slip.kmh >= kDriftStartKmh && angle >= kDriftStartDegrees;
  } else if (slip.kmh < kDriftStopKmh || angle < kDriftStopDegrees) {
    drifting_ = false;
  }
}

void CarDynamics::limitSlide(btScalar step, const Slip& slip) {
  if (tuning_.slideLimitDegrees <= 0 || !slip.known || slip.kmh < kDriftStopKmh ||
      std::fabs(slip.degrees) <= tuning_.slideLimitDegrees)
    return;
  // Turning right swings the velocity left of the nose: yaw widens a slide
  // when it turns against the slip's side.
  btVector3 up = axis(chassis_.getCenterOfMassTransform(), 1);
  btVector3 spin = chassis_.getAngularVelocity();
  float yaw = spin.dot(up);
  if (yaw * slip.degrees >= 0) return;
  // At 1/120 s a step this is 0.1, so a tenth of the widening yaw goes each step.
  float share = std::min(1.0f, kSlideDamping * step);
  chassis_.setAngularVelocity(spin - up * (yaw * share));
}

// The first sliding step only notes the start. At 24 m/s a wheel moves 0.2 m a step, so a segment
// of 0.6 m follows on the third step after it; a shorter remainder is dropped when the slide ends.
void CarDynamics::laySkids() {
  for (int i = 0; i < getNumWheels(); ++i) {
    Slide& s = slides_[static_cast<size_t>(i)];
    float ratio = skidRatio(i);
    if (ratio <= (s.sliding ? kSkidStop : kSkidStart)) {
      s.sliding = false;
      continue;
    }
    const btVector3& at = getWheelInfo(i).m_raycastInfo.m_contactPointWS;
    if (!s.sliding) {
      s = {true, at};
    } else if ((at - s.from).length2() >= kSkidSpacing * kSkidSpacing) {
      skids_.push_back({toGame(s.from), toGame(at), i, ratio, drifting_});
      s.from = at;
    }
  }
}

}  // namespace sp::runtime
