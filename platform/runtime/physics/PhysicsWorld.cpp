/*
 * Sets up a Bullet world, fills it with checked static surfaces and advances it in fixed steps.
 * Meshes and boxes are validated and shaped separately, then share one private add that gives the
 * body its id, grip and owner and puts it in the world. Frame time collects in carried_, step
 * spends it in whole steps, and interpolation turns the remainder into a blend factor. Cars are
 * only listed here, not owned, and the destructor detaches those still listed before the surfaces
 * go.
 */
#include "platform/runtime/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/runtime/physics/BulletMath.h"
#include "platform/runtime/physics/BulletVehicle.h"
#include "platform/runtime/physics/PhysicsBody.h"

namespace sp::runtime {
namespace {

// A frame time a hair short of a whole number of steps (a rounded 1/60 s)
// still runs them all instead of slipping a step every few frames.
constexpr double kStepTolerance = 1e-6;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string describe(Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

void checkGrip(const char* what, float grip) {
  if (!std::isfinite(grip) || grip < 0)
    throw std::invalid_argument(std::string(what) + ": grip " + std::to_string(grip) +
                                " is not a number of 0 or more");
}

}  // namespace

// Members are destroyed in reverse order, so the body goes before its shape, the shape before the
// mesh view, and the view before the triangles it points into. The body's user pointer aims at
// info, so a Surface must keep its address while its body is in the world; surfaces_ holds them by
// unique_ptr for that reason.
struct PhysicsWorld::Surface {
  SurfaceId id = 0;
  BodyInfo info;
  std::shared_ptr<const CollisionMesh> triangles;  // a mesh's, read in place
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;
};

PhysicsWorld::PhysicsWorld() {
  // Bullet fills a ghost object's overlap list through this callback. Without it the trigger
  // ghosts would never list a car.
  broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
  world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_,
                                                     &configuration_);
  world_->setGravity(btVector3(0, -kGravity, 0));
  // Surfaces and triggers never move on their own; whoever moves one updates
  // its bounds, so each step recomputes only the cars'.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Works on a copy, because a car that detaches may call leave() and shrink vehicles_ during the
  // loop.
  std::vector<BulletVehicle*> cars = vehicles_;
  for (BulletVehicle* car : cars) car->detachFromWorld();
  // The world holds plain pointers to the bodies, and surfaces_ is destroyed before world_, so the
  // bodies have to come out here.
  for (auto& s : surfaces_) world_->removeRigidBody(s->body.get());
}

PhysicsWorld::SurfaceId PhysicsWorld::addStaticMesh(const std::vector<Vec3>& vertices,
                                                    const std::vector<uint32_t>& indices,
                                                    float grip, GameObject* owner) {
  auto copy = std::make_shared<CollisionMesh>();
  copy->vertices = vertices;
  copy->indices = indices;
  return addStaticMesh(std::move(copy), grip, owner);
}

PhysicsWorld::SurfaceId PhysicsWorld::addStaticMesh(std::shared_ptr<const CollisionMesh> triangles,
                                                    float grip, GameObject* owner) {
  static_assert(sizeof(Vec3) == 3 * sizeof(btScalar), "Bullet reads the vertices as they lie");
  const char* what = "static mesh";
  checkGrip(what, grip);
  const std::vector<Vec3>& vertices = triangles->vertices;
  const std::vector<uint32_t>& indices = triangles->indices;
  // Zero passes the remainder test, so an empty list needs its own check. Seven indices would make
  // two triangles with one left over.
  if (indices.empty() || indices.size() % 3 != 0)
    throw std::invalid_argument(std::string(what) + ": " + std::to_string(indices.size()) +
                                " indices do not make whole triangles (three each, at least one)");
  for (size_t i = 0; i < vertices.size(); ++i)
    if (!finite(vertices[i]))
      throw std::invalid_argument(std::string(what) + ": vertex " + std::to_string(i) + " " +
                                  describe(vertices[i]) + " is not a finite point");
  // Bullet looks vertices up by index without checking. With 4 vertices the valid indices are 0 to
  // 3, and a 4 is refused here.
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= vertices.size())
      throw std::invalid_argument(std::string(what) + ": index " + std::to_string(i) +
                                  " (triangle " + std::to_string(i / 3) + ") is " +
                                  std::to_string(indices[i]) + ", past the last of " +
                                  std::to_string(vertices.size()) + " vertices");

  auto s = std::make_unique<Surface>();
  // Bullet asks for writable lists but only reads a mesh it never refits.
  s->mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices.size() / 3),
      reinterpret_cast<int*>(const_cast<uint32_t*>(indices.data())),
      static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(vertices.size()),
      const_cast<btScalar*>(&vertices.data()->x), static_cast<int>(sizeof(Vec3)));
  // Only the pointer moves: the mesh stays where it is, so the addresses just handed to Bullet
  // remain valid while this Surface holds it.
  s->triangles = std::move(triangles);
  // The constructor builds its bounding tree from the triangles at once, so the mesh view must be
  // complete by now.
  s->shape = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
  return add(std::move(s), btTransform::getIdentity(), grip, owner);
}

PhysicsWorld::SurfaceId PhysicsWorld::addStaticBox(Vec3 centre, Quat rotation, Vec3 halfExtents,
                                                   float grip, GameObject* owner) {
  const char* what = "static box";
  checkGrip(what, grip);
  if (!finite(centre))
    throw std::invalid_argument(std::string(what) + ": centre " + describe(centre) +
                                " is not a finite point");
  if (!finite(halfExtents) || halfExtents.x <= 0 || halfExtents.y <= 0 || halfExtents.z <= 0)
    throw std::invalid_argument(std::string(what) + ": half extents " + describe(halfExtents) +
                                " are not all positive");
  auto s = std::make_unique<Surface>();
  s->shape = std::make_unique<btBoxShape>(toBullet(halfExtents));
  btQuaternion turn = toBullet(rotation);
  // Written as a negation so that a NaN length fails too. A rotation of zero length cannot be
  // normalised and becomes no rotation.
  if (!(turn.length2() > 0) || !std::isfinite(turn.length2())) turn = btQuaternion::getIdentity();
  return add(std::move(s), btTransform(turn.normalized(), toBullet(centre)), grip, owner);
}

PhysicsWorld::SurfaceId PhysicsWorld::add(std::unique_ptr<Surface> s, const btTransform& pose,
                                          float grip, GameObject* owner) {
  s->info.role = BodyRole::Surface;
  // Surface ids come from the same counter as trigger ids, so one number names both the body and
  // the surface to remove.
  s->info.id = newBodyId();
  s->info.owner = owner;
  s->info.grip = grip;
  s->id = s->info.id;
  // A mass of zero makes the body static in Bullet, so it needs no inertia.
  btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, s->shape.get());
  ci.m_startWorldTransform = pose;
  ci.m_friction = 0.6f;  // what a scraping chassis feels; tyres use `grip`
  ci.m_restitution = 0.1f;
  s->body = std::make_unique<btRigidBody>(ci);
  s->body->setUserPointer(&s->info);
  s->body->setActivationState(ISLAND_SLEEPING);
  world_->addRigidBody(s->body.get(), collision::kSurface, collision::kSurfaceMeets);
  world_->updateSingleAabb(s->body.get());
  surfaces_.push_back(std::move(s));
  return surfaces_.back()->id;
}

void PhysicsWorld::removeStatic(SurfaceId id) {
  auto it = std::find_if(surfaces_.begin(), surfaces_.end(), [&](auto& s) { return s->id == id; });
  if (it == surfaces_.end()) return;
  // The body leaves the world before erase destroys it, or the world would keep a dangling
  // pointer. An unknown id has already returned without effect.
  world_->removeRigidBody((*it)->body.get());
  surfaces_.erase(it);
}

int PhysicsWorld::step(float frameSeconds) {
  // The negated comparison turns away NaN along with zero and negative times, so carried_ stays a
  // usable number.
  if (!(frameSeconds > 0) || !std::isfinite(frameSeconds)) return 0;
  carried_ += frameSeconds;
  int steps = 0;
  // A frame of 1/60 s runs two steps. One of 0.1 s holds twelve, but the cap stops at eight and
  // the remaining 0.033 s or so is dropped below.
  while (carried_ + kStepTolerance >= kStepSeconds && steps < kMaxStepsPerFrame) {
    // No substeps of Bullet's own: one call is one step, so the count above
    // is exact and Bullet's float clock never decides anything.
    world_->stepSimulation(kStepSeconds, 0);
    // The tolerance can let this end a hair below zero, which is why a negative remainder is reset
    // after the loop.
    carried_ -= kStepSeconds;
    ++steps;
  }
  // Time the cap left unstepped is dropped: the world fell behind, it does not catch up.
  if (carried_ >= kStepSeconds || carried_ < 0) carried_ = 0;
  stepsRun_ += static_cast<uint64_t>(steps);
  return steps;
}

float PhysicsWorld::interpolation() const {
  // Starting with nothing carried, a frame of 0.0125 s runs one step and leaves about 0.00417 s,
  // half a step, so the factor is 0.5.
  return static_cast<float>(std::clamp(carried_ / kStepSeconds, 0.0, 1.0));
}

void PhysicsWorld::join(BulletVehicle& vehicle) { vehicles_.push_back(&vehicle); }

// Removes by address, and does nothing for a car that is not listed. The others keep their order,
// and with it the order in which they are updated.
void PhysicsWorld::leave(BulletVehicle& vehicle) { std::erase(vehicles_, &vehicle); }

}  // namespace sp::runtime
