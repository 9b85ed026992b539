// The physics world of a drive: Bullet's discrete dynamics world, stepped at a
// fixed 120 Hz whatever the frame rate.
//
//   PhysicsWorld world;
//   world.addStaticMesh(roadVertices, roadIndices, 1.0f);   // the map
//   world.addStaticBox(centre, rotation, halfExtents, 0.6f);
//   per frame, through PhysicsStepper::update: world.step(frameSeconds);
//   the renderer blends the last two steps by world.interpolation()
//   (BulletVehicle::renderPose() does it for a car).
//
// step() runs as many whole 1/120 s steps as the frame's time and the carried
// remainder hold, at most kMaxStepsPerFrame (after a longer hitch the world
// slows down rather than spiralling), and keeps what is left for the next
// frame. Nothing reads the wall clock and nothing runs on other threads, so
// the same frame times and inputs give bit-identical results.
//
// Static surfaces are triangle meshes (btBvhTriangleMeshShape) and boxes, each
// with the grip tyres get on it (1 = dry road, 0.5 = grass) and optionally the
// game object it stands for, which collision callbacks then report. Bad
// geometry is refused with std::invalid_argument naming the entry, and nothing
// is added.
//
// Backend checklist: fixed step with remainder and cap; interpolation factor;
// static meshes and boxes, removable by id; the cars in it (BulletVehicle joins
// on construction), which it detaches if it goes first. Limits: no dynamic
// props besides cars; no continuous collision detection, which a car does not
// need below ~300 km/h (0.7 m a step, less than its half length); internal
// mesh edges are not smoothed, so a chassis scraping along a mesh may catch.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/runtime/render/CollisionMesh.h"

namespace sp::runtime {

class BulletVehicle;

class PhysicsWorld {
 public:
  static constexpr float kStepSeconds = 1.0f / 120.0f;
  static constexpr int kMaxStepsPerFrame = 8;
  static constexpr float kGravity = 9.81f;
  using SurfaceId = uint32_t;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Three indices a triangle; the world keeps its own copy of the data.
  SurfaceId addStaticMesh(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices,
                          float grip, GameObject* owner = nullptr);
  // Reads the mesh in place and holds it while the surface stands: a map's
  // collision is megabytes, and its owner keeps it anyway.
  SurfaceId addStaticMesh(std::shared_ptr<const CollisionMesh> triangles, float grip,
                          GameObject* owner = nullptr);
  SurfaceId addStaticBox(Vec3 centre, Quat rotation, Vec3 halfExtents, float grip,
                         GameObject* owner = nullptr);
  void removeStatic(SurfaceId id);

  // Runs the frame's whole steps; returns how many ran.
  int step(float frameSeconds);
  // How far the present lies between the last step and the next, in [0, 1).
  float interpolation() const;
  uint64_t stepsRun() const { return stepsRun_; }
  int collisionObjectCount() const { return world_->getNumCollisionObjects(); }

  // For the other parts of the physics backend.
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  uint32_t newBodyId() { return nextBodyId_++; }
  const std::vector<BulletVehicle*>& vehicles() const { return vehicles_; }
  void join(BulletVehicle& vehicle);
  void leave(BulletVehicle& vehicle);

 private:
  struct Surface;
  SurfaceId add(std::unique_ptr<Surface> surface, const btTransform& pose, float grip,
                GameObject* owner);

  // Declared first so it outlives the pair cache that calls it.
  btGhostPairCallback ghostPairs_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  double carried_ = 0;  // seconds not yet stepped
  uint64_t stepsRun_ = 0;
  uint32_t nextBodyId_ = 1;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  std::vector<BulletVehicle*> vehicles_;
};

}  // namespace sp::runtime
