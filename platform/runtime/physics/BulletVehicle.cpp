#include "platform/runtime/physics/BulletVehicle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/runtime/physics/PhysicsWorld.h"

namespace sp::runtime {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Slower than this (m/s) the car counts as standing; direction then follows the gear.
constexpr float kStandingSpeed = 0.5f;

bool same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// A collider box whose bounds reach a contact-breaking distance past its
// faces. A car resting flat against a wall or a trigger's face has exactly
// touching bounds, and float noise would part them now and then; Bullet then
// drops the pair's contacts for a step and the callbacks would flicker.
class PaddedBox : public btBoxShape {
 public:
  using btBoxShape::btBoxShape;
  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
    btBoxShape::getAabb(t, aabbMin, aabbMax);
    const btVector3 pad(kPad, kPad, kPad);
    aabbMin -= pad;
    aabbMax += pad;
  }

 private:
  static constexpr btScalar kPad = 0.02f;
};

}  // namespace

BulletVehicle::BulletVehicle(PhysicsWorld& world, VehicleTuning tuning)
    : world_(&world), tuning_(std::move(tuning)) {
  if (tuning_.colliders.empty() || tuning_.wheels.empty() ||
      tuning_.wheels.size() > VehicleRaycaster::kMaxWheels)
    throw std::invalid_argument("vehicle tuning: a car needs at least one collider box and 1 to " +
                                std::to_string(VehicleRaycaster::kMaxWheels) + " wheels");
  info_.role = BodyRole::Chassis;
  info_.id = world.newBodyId();
  shape_ = std::make_unique<btCompoundShape>(false, static_cast<int>(tuning_.colliders.size()));
  for (const ColliderBox& box : tuning_.colliders) {
    Vec3 h = box.halfExtents;
    if (!(h.x > 0 && h.y > 0 && h.z > 0))
      throw std::invalid_argument("vehicle tuning: collider '" + box.name +
                                  "' has half extents that are not all positive");
    boxes_.push_back(std::make_unique<PaddedBox>(toBullet(h)));
    btTransform offset(btQuaternion::getIdentity(), toBullet(box.centre - tuning_.centreOfMass));
    shape_->addChildShape(offset, boxes_.back().get());
  }
  btVector3 inertia;
  shape_->calculateLocalInertia(tuning_.massKg, inertia);
  btRigidBody::btRigidBodyConstructionInfo ci(tuning_.massKg, nullptr, shape_.get(), inertia);
  ci.m_friction = tuning_.bodyFriction;
  ci.m_restitution = 0.05f;
  ci.m_angularDamping = 0.1f;
  chassis_ = std::make_unique<btRigidBody>(ci);
  chassis_->setUserPointer(&info_);
  // The player's car never sleeps: a parked car must still feel a nudge at once.
  chassis_->setActivationState(DISABLE_DEACTIVATION);
  raycaster_ = std::make_unique<VehicleRaycaster>(world.bullet(), *chassis_);
  dynamics_ = std::make_unique<CarDynamics>(tuning_, *chassis_, *raycaster_, info_.id);
  world.join(*this);
}

BulletVehicle::~BulletVehicle() {
  if (!world_) return;
  if (inWorld_) leaveWorld();
  world_->leave(*this);
}

void BulletVehicle::detachFromWorld() {
  if (inWorld_) leaveWorld();
  world_ = nullptr;
}

float BulletVehicle::speedKmh() const {
  // Along the car's own floor, as its wheels turn: a parked car's springs
  // cancel gravity one step late, which leaves it a sliver of vertical speed.
  const btMatrix3x3& basis = chassis_->getCenterOfMassTransform().getBasis();
  const btVector3& v = chassis_->getLinearVelocity();
  float along = v.dot(basis.getColumn(2)), across = v.dot(basis.getColumn(0));
  return std::sqrt(along * along + across * across) * kKmh;
}

float BulletVehicle::direction() const {
  btVector3 forward = chassis_->getCenterOfMassTransform().getBasis().getColumn(2);
  float along = chassis_->getLinearVelocity().dot(forward);
  if (std::fabs(along) < kStandingSpeed) return static_cast<float>(dynamics_->gear());
  return along > 0 ? 1.0f : -1.0f;
}

bool BulletVehicle::isDrifting() const { return dynamics_->drifting(); }

void BulletVehicle::setControllable(bool controllable) { dynamics_->controllable = controllable; }

bool BulletVehicle::controllable() const { return dynamics_->controllable; }

Pose BulletVehicle::rootPose(const btTransform& chassis) const {
  return {toGame(chassis(toBullet(Vec3{} - tuning_.centreOfMass))), toGame(chassis.getRotation())};
}

Pose BulletVehicle::renderPose() const {
  const btTransform& from = dynamics_->previousPose();
  const btTransform& to = dynamics_->currentPose();
  float t = world_ ? world_->interpolation() : 1.0f;
  btTransform blend(from.getRotation().slerp(to.getRotation(), t),
                    from.getOrigin().lerp(to.getOrigin(), t));
  return rootPose(blend);
}

Pose BulletVehicle::wheelPose(int wheel) {
  if (wheel < 0 || wheel >= dynamics_->getNumWheels()) return rootPose(dynamics_->currentPose());
  // Bullet's transform update marks the wheel off the ground until the next
  // step's ray says otherwise; a pose read for drawing must not make the
  // skid and contact readers think the car is in the air.
  bool& contact = dynamics_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
  bool touching = contact;
  dynamics_->updateWheelTransform(wheel, false);
  contact = touching;
  return toGame(dynamics_->getWheelTransformWS(wheel));
}

bool BulletVehicle::wheelOnGround(int wheel) const {
  if (wheel < 0 || wheel >= dynamics_->getNumWheels()) return false;
  return dynamics_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

float BulletVehicle::wheelSpinDegrees(int wheel) const {
  if (wheel < 0 || wheel >= dynamics_->getNumWheels()) return 0;
  return dynamics_->getWheelInfo(wheel).m_rotation * kDegreesPerRadian;
}

float BulletVehicle::wheelSteerDegrees(int wheel) const {
  if (wheel < 0 || wheel >= dynamics_->getNumWheels()) return 0;
  return dynamics_->getWheelInfo(wheel).m_steering * kDegreesPerRadian;
}

void BulletVehicle::placeAt(const Pose& root) {
  btTransform pose =
      toBullet(root) * btTransform(btQuaternion::getIdentity(), toBullet(tuning_.centreOfMass));
  chassis_->setCenterOfMassTransform(pose);
  chassis_->setInterpolationWorldTransform(pose);
  chassis_->setLinearVelocity(btVector3(0, 0, 0));
  chassis_->setAngularVelocity(btVector3(0, 0, 0));
  chassis_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  chassis_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  chassis_->clearForces();
  dynamics_->reset();
  if (inWorld_) {
    // Contacts at the old place mean nothing here; they are found anew.
    btDiscreteDynamicsWorld& w = world_->bullet();
    w.getPairCache()->cleanProxyFromPairs(chassis_->getBroadphaseHandle(), w.getDispatcher());
    w.updateSingleAabb(chassis_.get());
  }
  syncedPosition_ = gameObject().localPosition;
  syncedRotation_ = gameObject().localRotation;
}

void BulletVehicle::enterWorld() {
  GameObject& root = gameObject();
  info_.owner = &root;
  placeAt({root.position(), root.rotation()});
  world_->bullet().addRigidBody(chassis_.get(), collision::kCar, collision::kCarMeets);
  world_->bullet().addAction(dynamics_.get());
  inWorld_ = true;
}

void BulletVehicle::leaveWorld() {
  world_->bullet().removeAction(dynamics_.get());
  world_->bullet().removeRigidBody(chassis_.get());
  dynamics_->forgetContacts();
  inWorld_ = false;
}

void BulletVehicle::beforeStep() {
  if (!world_) return;
  dynamics_->skids().clear();
  dynamics_->contactChanges().clear();
  GameObject& root = gameObject();
  if (!root.activeInHierarchy() || root.destroyed()) {
    if (inWorld_) leaveWorld();
    return;
  }
  if (!inWorld_) {
    enterWorld();
  } else if (!(root.localPosition == syncedPosition_) ||
             !same(root.localRotation, syncedRotation_)) {
    placeAt({root.position(), root.rotation()});
  }
}

void BulletVehicle::afterStep() {
  if (!world_ || !inWorld_) return;
  GameObject& root = gameObject();
  Pose pose = rootPose(chassis_->getCenterOfMassTransform());
  root.setPosition(pose.position);
  root.setRotation(pose.rotation);
  syncedPosition_ = root.localPosition;
  syncedRotation_ = root.localRotation;
  raiseCollisions();
  raiseSkidMarks();
}

void BulletVehicle::raiseCollisions() {
  auto& changes = dynamics_->contactChanges();
  if (changes.empty()) return;
  Engine& engine = gameObject().engine();
  std::vector<Behaviour*> behaviours = gameObject().getAll<Behaviour>();
  for (const ContactTracker::Change& c : changes) {
    Contact contact{c.touch.other, c.touch.tag};
    collisionsEntered_ += c.entered;
    for (Behaviour* b : behaviours) {
      if (c.entered) {
        engine.guarded(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(contact); });
      } else {
        engine.guarded(*b, "OnCollisionExit", [&] { b->OnCollisionExit(contact); });
      }
    }
  }
  changes.clear();
}

void BulletVehicle::raiseSkidMarks() {
  // A straight brake or wheelspin skid leaves marks but is no drift.
  auto marks = std::count_if(dynamics_->skids().begin(), dynamics_->skids().end(),
                             [](const SkidSegment& s) { return s.drifting; });
  if (marks == 0) return;
  Engine& engine = gameObject().engine();
  for (Behaviour* b : gameObject().getAll<Behaviour>()) {
    auto* listener = dynamic_cast<SkidMarkListener*>(b);
    if (!listener) continue;
    for (decltype(marks) i = 0; i < marks; ++i)
      engine.guarded(*b, "OnSkidMark", [&] { listener->OnSkidMark(); });
  }
}

}  // namespace sp::runtime
