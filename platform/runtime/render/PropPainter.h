// Draws a map's props instanced: each kind's one model (MapProps.h) is
// uploaded once, and a pass draws every place of that kind it keeps in one
// call, however many lamps or trees the view holds.
//
//   PropPainter props;              // GL context current
//   props.setPlaces(map.props);     // with the map
//   each pass, with the world or depth program in use:
//     PropPainter::Drawn d = props.draw(chunksInView, frustum, eye, {drawDistance, nearDistance});
//
// A place is kept when it lies within its kind's reach (MapProps::reach) and
// the draw distance of the eye and its model's sphere is inside the frustum;
// within the near distance it is drawn with its kind's near model
// (MapProps::nearModel), further out with the plain one.
// The places travel in vertex attributes 4 (position and size) and 5 (the
// turn); meshes drawn alone read those as "where it stands, unturned", which
// placeAsIs() sets and every draw() leaves behind.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/runtime/render/CityMap.h"
#include "platform/runtime/render/Frustum.h"
#include "platform/runtime/render/GpuMesh.h"
#include "platform/runtime/render/ScreenCover.h"

namespace sp::runtime {

class PropPainter {
 public:
  static constexpr unsigned kPlaceAttribute = 4, kTurnAttribute = 5;

  PropPainter();
  ~PropPainter();
  PropPainter(const PropPainter&) = delete;
  PropPainter& operator=(const PropPainter&) = delete;

  // The map's places, in the order its chunks' runs count them.
  void setPlaces(const std::vector<PropPlace>& places);

  struct Drawn {
    int triangles = 0, drawCalls = 0, props = 0;
    int hiddenTriangles = 0;  // of the places in view that the cover hides
  };
  struct Reach {
    float draw = 0;  // metres from the eye; no place further is drawn
    float near = 0;  // metres; the places within it are drawn with their near model
  };
  // With `shadowPass`, only the kinds that cast a shadow (MapProps::castsShadow);
  // with a `cover`, not those it hides.
  Drawn draw(const std::vector<const MapChunk*>& chunks, const Frustum& frustum, Vec3 eye,
             Reach reach, bool shadowPass = false, const ScreenCover* cover = nullptr);

  // Draws a place that leaves no pixel, with the program in use: a JIT driver
  // compiles the instanced draw's code at its first call in each state, so a
  // level's first frame makes that call even when no prop is in view.
  void warmUp();

  static void placeAsIs();

 private:
  struct Instance {
    float place[4];  // position, size
    float turn[4];   // cos and sin of the yaw, as the model's +X lands in X and Z
  };
  struct Placed {
    PropKind kind;
    Vec3 foot;
    float radius;  // round the foot, holding the whole model
    Instance instance;
  };

  // Each kind's plain model, then its near one: model(kind, near).
  static constexpr size_t kModels = 2 * kPropKinds;
  static size_t model(PropKind kind, bool near) { return static_cast<size_t>(kind) * 2 + near; }

  std::array<std::unique_ptr<GpuMesh>, kModels> models_;
  std::array<uint32_t, kModels> indexCounts_{};
  std::vector<Placed> places_;
  std::array<std::vector<Instance>, kModels> visible_;  // kept between frames for their capacity
  std::array<unsigned, kModels> instances_{};           // each model's visible places
};

}  // namespace sp::runtime
