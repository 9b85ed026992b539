// Materials, renderers, cameras and trigger boxes.
//
// A renderer holds material slots. Assigning a material list gives the
// renderer its own copy of each material, named after the original with
// " (Instance)" appended, so repainting one car never changes another; copying
// a material that is already an instance keeps its name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace sp {

enum class PaintKind { Normal, Matte, Chrome };

struct Material {
  std::string name;
  Color color;
  PaintKind kind = PaintKind::Normal;
};
using MaterialRef = std::shared_ptr<const Material>;

class Renderer : public Component {
 public:
  // The current slots; edit the copy and hand it back to setMaterials.
  std::vector<MaterialRef> materials() const { return materials_; }
  void setMaterials(const std::vector<MaterialRef>& materials);
  const MaterialRef& material(size_t slot) const;

  std::string mesh;  // the renderer's model, by name
  bool visible = true;

 private:
  std::vector<MaterialRef> materials_;
};

// Where the view is from when there is no player's car to follow (the menu's
// showroom): the object's position, looking along its +Z. The first active
// one counts.
class Camera : public Component {
 public:
  float fieldOfView = 40;  // vertical, degrees
};

// A box that reports colliders entering and leaving it to the behaviours on its object.
class Trigger : public Component {
 public:
  Vec3 halfExtents{1, 1, 1};
};

}  // namespace sp
