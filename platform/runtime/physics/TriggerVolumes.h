// The game's trigger boxes in the physics world, and the cars entering and
// leaving them.
//
// Every active object with a Trigger component has a btPairCachingGhostObject:
// a box of the trigger's half extents at the object's world pose. After the
// frame's steps, each collider of a car (BulletVehicle.h) that newly overlaps
// a box raises OnTriggerEnter(Contact{car root, its tag}) on every behaviour of
// the trigger's object (disabled ones too, so one can enable itself on
// contact), and each that stopped raises OnTriggerExit. A collider counts from
// its first penetrating contact until Bullet drops its last contact point, so
// a car parked on the edge does not flicker. A car that leaves the world
// (destroyed, deactivated) exits its triggers; a trigger that leaves the world
// raises nothing more.
//
// Cost per frame: finding triggers walks the whole tree, so it happens only
// when the tree looks different (another scene, roots added or removed) or
// after refresh(); game code that adds a Trigger under an existing object, or
// to one, calls refresh(). Otherwise a frame checks one known trigger for
// being moved, hidden, shown or destroyed (round robin), plus every trigger a
// car is near, whose ghost lists the car as overlapping: a trigger nothing is
// near costs one array size read. A trigger moved far away while no car is
// near is thus seen within as many frames as there are triggers.
#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/runtime/physics/BulletMath.h"
#include "platform/runtime/physics/ContactTracker.h"
#include "platform/runtime/physics/PhysicsBody.h"

namespace sp::runtime {

class PhysicsWorld;

class TriggerVolumes {
 public:
  explicit TriggerVolumes(PhysicsWorld& world) : world_(world) {}
  ~TriggerVolumes();
  TriggerVolumes(const TriggerVolumes&) = delete;
  TriggerVolumes& operator=(const TriggerVolumes&) = delete;

  // Looks for trigger objects again at the next update.
  void refresh() { stale_ = true; }
  // After the frame's steps: keeps the boxes with their objects, raises enters and exits.
  void update(Engine& engine);
  // Trigger boxes in the world now.
  size_t active() const;

 private:
  struct Volume {
    BodyInfo info;
    const Trigger* trigger = nullptr;  // lives exactly as long as info.owner's object
    Vec3 halfExtents;
    Pose pose;
    bool inWorld = false;
    bool reported = false;  // its bad size was already reported
    bool moved = false;     // moved this frame: its contacts are from the old place
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btPairCachingGhostObject> ghost;
  };

  bool treeChanged(const Engine& engine) const;
  void rescan(Engine& engine);
  // Brings one volume in line with its object; false when the object is gone.
  bool revisit(Volume& v);
  void enter(Volume& v);
  void leave(Volume& v);
  void sense(Volume& v);
  void raise(Engine& engine);

  PhysicsWorld& world_;
  std::vector<std::unique_ptr<Volume>> volumes_;
  bool stale_ = true;
  const Engine* engine_ = nullptr;
  int scene_ = -1;
  std::vector<ObjectId> roots_;
  size_t nextRevisit_ = 0;
  ContactTracker touches_;
  std::vector<ContactTracker::Change> changes_;
  btManifoldArray manifolds_;
};

}  // namespace sp::runtime
