// The small things a map repeats by the hundred: street lamps, trees,
// bollards, light masts, cones, rocks and cacti. Each kind is one model,
// made once; the map only says where each stands (position, turn about Y,
// size), and the renderer draws all of a kind in one instanced call.
//
//   Mesh tree = MapProps::model(PropKind::Tree);
//   float far = MapProps::reach(PropKind::Bollard);  // not drawn past this
//
// The models stand on the ground at the origin; a lamp's arm reaches along
// +X. Only their vertex colours colour them (no material slots).
#pragma once

#include <cstdint>

#include "platform/runtime/render/Mesh.h"

namespace sp::runtime {

enum class PropKind : uint8_t { Lamp, Tree, Bollard, Mast, Cone, Rock, Cactus };
inline constexpr int kPropKinds = 7;

struct PropPlace {
  PropKind kind = PropKind::Lamp;
  Vec3 position;   // where its foot stands, in the world
  float yaw = 0;   // degrees about Y, as Quat::axisAngle turns
  float size = 1;  // uniform scale of the model
};

class MapProps {
 public:
  static Mesh model(PropKind kind);
  // How far from the eye a prop of this kind is still worth its pixels:
  // small ones go first, tall ones stay to the draw distance.
  static float reach(PropKind kind);
  // The radius round the foot, at size 1, that holds the whole model.
  static float radius(PropKind kind);
};

}  // namespace sp::runtime
