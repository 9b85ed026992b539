/*
 * Keeps one record per SolidBody object and matches its static box to it on each update. A changed
 * scene index or list of root ids drops the records and collects them afresh; sync then adds,
 * removes or replaces each box. An empty id means no box is in the world.
 */
#include "app/runtime/SolidBodies.h"

#include "platform/Render.h"
#include "platform/SolidBody.h"

namespace sp {
namespace {

// What a car's tyres get on a parked car's body: it is not a road.
constexpr float kBodyGrip = 0.6f;

std::vector<ObjectId> rootIds(const Engine& engine) {
  std::vector<ObjectId> ids;
  for (const GameObject* root : engine.roots()) ids.push_back(root->id());
  return ids;
}

bool samePose(const GameObject& o, Vec3 position, Quat rotation) {
  Quat q = o.rotation();
  return o.position() == position && q.x == rotation.x && q.y == rotation.y && q.z == rotation.z &&
         q.w == rotation.w;
}

}  // namespace

SolidBodies::~SolidBodies() { clear(); }

size_t SolidBodies::active() const {
  size_t n = 0;
  for (const Body& b : bodies_) n += b.id.has_value();
  return n;
}

void SolidBodies::clear() {
  for (Body& b : bodies_)
    if (b.id) world_.removeStatic(*b.id);
  bodies_.clear();
}

void SolidBodies::rescan(Engine& engine) {
  clear();
  scene_ = engine.activeScene().index;
  roots_ = rootIds(engine);
  engine.walk([&](GameObject& o) {
    if (o.get<SolidBody>()) bodies_.push_back({&o, std::nullopt, {}, {}});
  });
}

void SolidBodies::sync(Body& body) {
  GameObject* o = body.object.get();
  bool wanted = o && o->activeInHierarchy();
  // A moved object loses its box here and, its id now empty, gets a new one below in the same
  // call.
  if (body.id && (!wanted || !samePose(*o, body.position, body.rotation))) {
    world_.removeStatic(*body.id);
    body.id.reset();
  }
  if (!wanted || body.id) return;
  const Renderer* r = o->get<Renderer>();
  const runtime::Mesh* mesh = r ? meshes_.find(r->mesh) : nullptr;
  // The id stays empty, so the next update tries again.
  if (!mesh) return;
  runtime::Bounds bounds = mesh->bounds();
  if (bounds.empty()) return;
  body.position = o->position();
  body.rotation = o->rotation();
  // The model's centre may lie off the object's origin, so that offset is turned with the object;
  // a side of 4 is passed as 2.
  body.id = world_.addStaticBox(body.position + body.rotation * bounds.centre(), body.rotation,
                                bounds.size() * 0.5f, kBodyGrip, o);
}

void SolidBodies::update(Engine& engine) {
  // Comparing ids also catches one root swapped for another, which leaves the count unchanged.
  if (engine.activeScene().index != scene_ || engine.roots().size() != roots_.size() ||
      rootIds(engine) != roots_)
    rescan(engine);
  for (Body& b : bodies_) sync(b);
}

}  // namespace sp
