// The small models of play: the checkpoint gate, the navigation arrow, a
// traffic cone and a crate. Each stands on the ground at the origin, faces +Z
// and has one part "main" on material slot 0 (a Renderer's material recolours it).
//
//   checkpointGate  an arch 13 m wide and 7 m tall over the road, glowing
//                   kGateColor so it reads from afar (and a test can find it)
//   navArrow        a 3 m chevron, glowing amber, centred on the origin, in the
//                   upright pose the arrow's behaviour turns flat (PropModels.cpp)
//   coneMarker      a 0.75 m traffic cone, orange with a white band
//   box             a 1 m crate sitting on the ground
//   showroomFloor   the menu's turntable, 8 m across, on a wide dark floor
//   parkBay         park mode's bay: its lines on the ground, kParkBayWidth by
//                   kParkBayLength, with a chevron showing the way the car faces
//   routeArrow      a 2 m arrow painted on the ground, pointing +Z
//   bigArrow        a 2.5 m arrow standing over its origin, pointing down at it
#pragma once

#include "platform/runtime/render/Mesh.h"

namespace sp::runtime {

class PropModels {
 public:
  static constexpr Color kGateColor{0.05f, 1.0f, 0.62f};
  static Mesh checkpointGate(int segments);
  static Mesh navArrow();
  static Mesh coneMarker(int segments);
  static Mesh box();
  static Mesh showroomFloor(int segments);
  static constexpr float kParkBayWidth = 3.0f, kParkBayLength = 5.8f;  // inside the lines
  static Mesh parkBay();
  static Mesh routeArrow();
  static Mesh bigArrow();
};

}  // namespace sp::runtime
