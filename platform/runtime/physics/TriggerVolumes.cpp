/*
 * Keeps a Bullet ghost box in line with each trigger and turns the cars' contacts with it into
 * enter and exit callbacks. A frame either rescans the tree or checks one known volume, then looks
 * closer at the boxes that something overlaps, and finally closes the tracker's pass and raises
 * the changes. Whether a box belongs in the world is decided in revisit, which puts it in or takes
 * it out. Contacts are read from what the world's steps left behind, so update has to run after
 * them.
 */
#include "platform/runtime/physics/TriggerVolumes.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "platform/runtime/physics/PhysicsWorld.h"

namespace sp::runtime {
namespace {

bool usableSize(Vec3 h) {
  return std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.z) && h.x > 0 && h.y > 0 &&
         h.z > 0;
}

// Compares exactly, so the smallest drift counts as a move. A quaternion and its negative are the
// same turn but count as different poses.
bool samePose(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y &&
         a.rotation.z == b.rotation.z && a.rotation.w == b.rotation.w;
}

}  // namespace

TriggerVolumes::~TriggerVolumes() {
  // The world keeps plain pointers to the ghosts, so they come out before the volumes destroy
  // them.
  for (auto& v : volumes_)
    if (v->inWorld) world_.bullet().removeCollisionObject(v->ghost.get());
}

size_t TriggerVolumes::active() const {
  return static_cast<size_t>(
      std::count_if(volumes_.begin(), volumes_.end(), [](auto& v) { return v->inWorld; }));
}

bool TriggerVolumes::treeChanged(const Engine& engine) const {
  const std::vector<GameObject*>& roots = engine.roots();
  if (engine.activeScene().index != scene_ || roots.size() != roots_.size()) return true;
  // Compares ids in order, so a root replaced by another shows even when the count is unchanged.
  for (size_t i = 0; i < roots.size(); ++i)
    if (!(roots[i]->id() == roots_[i])) return true;
  return false;
}

void TriggerVolumes::rescan(Engine& engine) {
  std::vector<std::unique_ptr<Volume>> found;
  engine.walk([&](GameObject& o) {
    if (o.destroyed()) return;
    for (const Trigger* t : o.getAll<Trigger>()) {
      // A trigger seen before keeps its volume, and with it its touches.
      auto known = std::find_if(volumes_.begin(), volumes_.end(), [&](auto& v) {
        // Volumes already moved to found leave a null behind, hence the test on v. The owner is
        // compared too, since a new component may lie at the address of a destroyed one.
        return v && v->trigger == t && v->info.owner.get() == &o;
      });
      if (known != volumes_.end()) {
        found.push_back(std::move(*known));
        continue;
      }
      auto v = std::make_unique<Volume>();
      v->info.role = BodyRole::Trigger;
      v->info.id = world_.newBodyId();
      v->info.owner = &o;
      v->trigger = t;
      found.push_back(std::move(v));
    }
  });
  // What is still here was not found again. It must leave the world before the assignment below
  // destroys its ghost.
  for (auto& gone : volumes_)
    if (gone && gone->inWorld) leave(*gone);
  volumes_ = std::move(found);
  for (auto& v : volumes_) revisit(*v);

  engine_ = &engine;
  scene_ = engine.activeScene().index;
  roots_.clear();
  for (const GameObject* r : engine.roots()) roots_.push_back(r->id());
  stale_ = false;
}

bool TriggerVolumes::revisit(Volume& v) {
  GameObject* o = v.info.owner.get();
  // Checked before the trigger is read, because that pointer is good only while the owner lives.
  if (!o || o->destroyed()) {
    if (v.inWorld) leave(v);
    return false;
  }
  Vec3 size = v.trigger->halfExtents;
  if (!o->activeInHierarchy() || !usableSize(size)) {
    if (!usableSize(size) && !v.reported) {
      std::cerr << "skidpad: the trigger on '" << o->name() << "' has half extents (" << size.x
                << ", " << size.y << ", " << size.z
                << ") that are not all positive; it is left out of the physics world\n";
      // Keeps the message from repeating at each visit; building a new shape clears the flag.
      v.reported = true;
    }
    if (v.inWorld) leave(v);
    return true;
  }
  Pose pose{o->position(), o->rotation()};
  // The old box leaves the world before its shape is replaced, since the ghost still points to it.
  // Leaving also forgets the touches, so a car inside a resized trigger is judged as a newcomer.
  if (!v.shape || !(size == v.halfExtents)) {
    if (v.inWorld) leave(v);
    v.shape = std::make_unique<btBoxShape>(toBullet(size));
    v.halfExtents = size;
    v.reported = false;
  }
  if (!v.inWorld) {
    v.pose = pose;
    enter(v);
  } else if (!samePose(pose, v.pose)) {
    v.pose = pose;
    v.moved = true;
    v.ghost->setWorldTransform(toBullet(pose));
    // Without this the broadphase would go on pairing cars with the old place.
    world_.bullet().updateSingleAabb(v.ghost.get());
  }
  return true;
}

void TriggerVolumes::enter(Volume& v) {
  if (!v.ghost) v.ghost = std::make_unique<btPairCachingGhostObject>();
  v.ghost->setCollisionShape(v.shape.get());
  v.ghost->setWorldTransform(toBullet(v.pose));
  // No contact response lets cars drive through while Bullet still finds the contacts.
  v.ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             btCollisionObject::CF_STATIC_OBJECT);
  v.ghost->setUserPointer(&v.info);
  world_.bullet().addCollisionObject(v.ghost.get(), collision::kTrigger, collision::kTriggerMeets);
  // Static: no step recomputes its bounds, and it needs a car to collide at all.
  v.ghost->setActivationState(ISLAND_SLEEPING);
  v.inWorld = true;
}

// Ghost and shape are kept, so a trigger that is shown again can enter without building them anew.
void TriggerVolumes::leave(Volume& v) {
  world_.bullet().removeCollisionObject(v.ghost.get());
  touches_.forget(v.info.id);
  v.inWorld = false;
}

void TriggerVolumes::sense(Volume& v) {
  btPairCachingGhostObject& ghost = *v.ghost;
  btOverlappingPairCache& pairs = *world_.bullet().getPairCache();
  for (int i = 0; i < ghost.getNumOverlappingObjects(); ++i) {
    btCollisionObject* car = ghost.getOverlappingObject(i);
    const BodyInfo* info = bodyInfo(car);
    if (!info || info->role != BodyRole::Chassis) continue;
    btBroadphasePair* pair =
        pairs.findPair(ghost.getBroadphaseHandle(), car->getBroadphaseHandle());
    // A pair gets its algorithm when a step first processes it, so a box added after this frame's
    // steps has nothing to read yet.
    if (!pair || !pair->m_algorithm) continue;
    // Bullet appends to this array, so the manifolds of the previous pair have to go first.
    manifolds_.resize(0);
    pair->m_algorithm->getAllContactManifolds(manifolds_);
    // A compound chassis has one manifold per box, each point naming its box.
    for (int m = 0; m < manifolds_.size(); ++m) {
      const btPersistentManifold& manifold = *manifolds_[m];
      if (manifold.getNumContacts() == 0) continue;
      // Bullet may put either body first, and the order decides which of the point's two indices
      // names the car's box.
      bool carFirst = manifold.getBody0() == car;
      bool firm = false;
      for (int p = 0; p < manifold.getNumContacts(); ++p)
        firm = firm || manifold.getContactPoint(p).getDistance() <= 0;
      const btManifoldPoint& point = manifold.getContactPoint(0);
      // Bullet gives -1 for a shape without children, which becomes part 0.
      int box = std::max(carFirst ? point.m_index0 : point.m_index1, 0);
      touches_.report({{v.info.id, info->id, static_cast<uint32_t>(box)},
                       v.info.owner,
                       info->owner,
                       info->tag()},
                      firm);
    }
  }
}

void TriggerVolumes::update(Engine& engine) {
  if (stale_ || engine_ != &engine || treeChanged(engine)) {
    rescan(engine);
  } else if (!volumes_.empty()) {
    // With 5 volumes, a counter at 7 visits number 2, and each volume gets its turn as the counter
    // climbs.
    size_t i = nextRevisit_++ % volumes_.size();
    if (!revisit(*volumes_[i])) volumes_.erase(volumes_.begin() + static_cast<long>(i));
  }
  for (auto& v : volumes_) {
    // Moved by the round robin above, or now: either way this frame.
    bool moved = std::exchange(v->moved, false);
    // A volume skipped here reports nothing, so touches it still had end as exits when the pass
    // closes.
    if (!v->inWorld || v->ghost->getNumOverlappingObjects() == 0) continue;
    // A car is near: make sure the box is still where its object is.
    if (!revisit(*v) || !v->inWorld) continue;
    // The exchange stands first so that the flag is cleared even when moved is already true;
    // otherwise the volume would be held for another frame.
    if (std::exchange(v->moved, false) || moved) {
      touches_.hold(v->info.id);  // judged again once a step has seen the new place
      continue;
    }
    sense(*v);
  }
  // Has to wait until the whole loop is done: a touch not yet reported or held would come out as
  // an exit.
  touches_.endPass(changes_);
  raise(engine);
}

void TriggerVolumes::raise(Engine& engine) {
  // Where each trigger stood when its contacts were found: a behaviour that
  // moves its trigger on the first enter (a checkpoint leaping ahead) must not
  // hear the car's other colliders enter a place the trigger has left.
  std::vector<std::pair<const GameObject*, Pose>> sensedAt;
  for (const ContactTracker::Change& c : changes_) {
    GameObject* o = c.touch.self.get();
    // An earlier callback may have destroyed this trigger's object, and then nobody is left to
    // tell.
    if (!o) continue;
    Pose now{o->position(), o->rotation()};
    auto at = std::find_if(sensedAt.begin(), sensedAt.end(), [&](auto& s) { return s.first == o; });
    if (at == sensedAt.end()) {
      sensedAt.emplace_back(o, now);
    } else if (c.entered && !samePose(at->second, now)) {
      continue;
    }
    Contact contact{c.touch.other, c.touch.tag};
    for (Behaviour* b : o->getAll<Behaviour>()) {
      if (c.entered) {
        engine.guarded(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(contact); });
      } else {
        engine.guarded(*b, "OnTriggerExit", [&] { b->OnTriggerExit(contact); });
      }
    }
  }
  // endPass appends, so changes left here would be raised again next frame.
  changes_.clear();
}

}  // namespace sp::runtime
