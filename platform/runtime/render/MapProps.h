// The small things a map repeats by the hundred. Each kind is one model,
// made once; the map only says where each stands (position, turn about Y,
// size), and the renderer draws all of a kind in one instanced call.
//
//   Mesh tree = MapProps::model(PropKind::Tree);
//   Mesh near = MapProps::nearModel(PropKind::Tree);  // rounder, for beside the car
//   float far = MapProps::reach(PropKind::Bollard);  // not drawn past this
//
// The models stand on the ground at the origin; a lamp's arm reaches along
// +X, a bench or a shelter faces +X. Only their vertex colours colour them
// (no material slots). Round things are built of many small faces, shaded
// smooth where they share their corners: a software rasteriser pays for
// covered pixels and lit corners more than for triangles.
//
//   street (StreetProps.cpp)  Lamp, Tree (a broadleaf crown), Bench, Bin,
//                             Hydrant, Shelter (a bus stop)
//   port (PortProps.cpp)      Bollard, Mast, Barrels (four drums on a
//                             pallet), Crates (a pallet stacked with crates),
//                             Post (a guard post by a shed's wall)
//   desert (DesertProps.cpp)  Cone, Rock, Cactus, Palm, Tyres (a stack of
//                             old tyres)
//
// Where the map makes a prop solid, its collision is the box footprint()
// gives; lamps, masts and cones have none (a car passes).
#pragma once

#include <cstdint>

#include "platform/runtime/render/Mesh.h"

namespace sp::runtime {

enum class PropKind : uint8_t {
  Lamp,
  Tree,
  Bollard,
  Mast,
  Cone,
  Rock,
  Cactus,
  Bench,
  Bin,
  Hydrant,
  Shelter,
  Barrels,
  Crates,
  Palm,
  Tyres,
  Post
};
inline constexpr int kPropKinds = 16;

struct PropPlace {
  PropKind kind = PropKind::Lamp;
  Vec3 position;   // where its foot stands, in the world
  float yaw = 0;   // degrees about Y, as Quat::axisAngle turns
  float size = 1;  // uniform scale of the model
};

class MapProps {
 public:
  static Mesh model(PropKind kind);
  // The same model rounder: twice the faces round every tube and ball, for
  // the props near the eye, where a few more small triangles show and cost
  // a software rasteriser little; the pixels they cover are the same.
  static Mesh nearModel(PropKind kind);
  // How far from the eye a prop of this kind is still worth its pixels:
  // small ones go first, tall ones stay to the draw distance.
  static float reach(PropKind kind);
  // The radius round the foot, at size 1, that holds the whole model, near or plain.
  static float radius(PropKind kind);
  // Whether it goes into the sun's shadow map: the small kinds' shadows are
  // a few pixels, and a software rasteriser pays for each of their triangles again.
  static bool castsShadow(PropKind kind);
  // Half the size of the solid box round the model's foot, at size 1 and
  // unturned (X across, Y up, Z along), its centre half its height up;
  // zero for the kinds without one.
  static Vec3 footprint(PropKind kind);
};

}  // namespace sp::runtime
