// The scene's SolidBody objects (platform/SolidBody.h) as static boxes of the
// physics world: each as large as its renderer's model, at the object's pose,
// in the world while the object is active. Called once a frame, before the
// physics steps:
//
//   solids.update(engine);
//
// The objects are found again when the scene looks different (another scene,
// roots added or removed); a frame then costs one look at each known object,
// and a box is rebuilt only when its object was moved, shown or hidden.
#pragma once

#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "platform/runtime/physics/PhysicsWorld.h"
#include "platform/runtime/render/MeshLibrary.h"

namespace sp {

class SolidBodies {
 public:
  explicit SolidBodies(runtime::PhysicsWorld& world) : world_(world) {}
  ~SolidBodies();
  SolidBodies(const SolidBodies&) = delete;
  SolidBodies& operator=(const SolidBodies&) = delete;

  void update(Engine& engine);
  // Boxes in the world now.
  size_t active() const;

 private:
  struct Body {
    ObjectRef object;
    std::optional<runtime::PhysicsWorld::SurfaceId> id;
    Vec3 position;
    Quat rotation;
  };

  void rescan(Engine& engine);
  void sync(Body& body);
  void clear();

  runtime::PhysicsWorld& world_;
  runtime::MeshLibrary meshes_{0};  // only their sizes are read
  std::vector<Body> bodies_;
  int scene_ = -1;
  std::vector<ObjectId> roots_;
};

}  // namespace sp
