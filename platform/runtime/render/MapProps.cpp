/*
 * Turns a PropKind into a mesh by running that kind's model function on a fresh MeshBuilder, and
 * answers from fixed switches how far it is drawn, whether it casts a shadow and how big its solid
 * box is. The plain and the near model take the same path and differ only in roundness, 1 against
 * 2. The radius is not a written number but is measured from both built models, then kept.
 */
#include "platform/runtime/render/MapProps.h"

#include <algorithm>
#include <array>

#include "platform/runtime/render/MapPropModels.h"

namespace sp::runtime {

namespace {

Mesh built(PropKind kind, float roundness) {
  using Shape = void (*)(MeshBuilder&);
  // Indexed by the enum's value, so the order must follow PropKind: Cone is 4 and finds
  // props::cone in the fifth place. A swap would still compile but draw the wrong model.
  static constexpr std::array<Shape, kPropKinds> shapes{
      props::lamp,   props::tree,  props::bollard, props::mast,    props::cone,    props::rock,
      props::cactus, props::bench, props::bin,     props::hydrant, props::shelter, props::barrels,
      props::crates, props::palm,  props::tyres,   props::post};
  MeshBuilder b;
  // Set before the shape runs, as tubes and balls read the roundness while they are being added.
  b.part("prop").roundness(roundness).smoothTubes(true);
  shapes[static_cast<size_t>(kind)](b);
  return b.build();
}

}  // namespace

Mesh MapProps::model(PropKind kind) { return built(kind, 1); }

Mesh MapProps::nearModel(PropKind kind) { return built(kind, 2); }

bool MapProps::castsShadow(PropKind kind) {
  switch (kind) {
    case PropKind::Lamp:
    case PropKind::Tree:
    case PropKind::Palm:
    case PropKind::Mast:
    case PropKind::Shelter:
    case PropKind::Rock:
    case PropKind::Cactus:
      return true;
    default:
      return false;
  }
}

float MapProps::reach(PropKind kind) {
  switch (kind) {
    case PropKind::Bollard:
    case PropKind::Post:
    case PropKind::Cone:
    case PropKind::Bench:
    case PropKind::Bin:
    case PropKind::Hydrant:
      return 110;
    case PropKind::Tyres:
    case PropKind::Barrels:
    case PropKind::Crates:
      return 140;
    case PropKind::Rock:
    case PropKind::Shelter:
      return 180;
    case PropKind::Cactus:
      return 260;
    case PropKind::Lamp:
    case PropKind::Tree:
    case PropKind::Palm:
      return 420;
    case PropKind::Mast:
      break;
  }
  // Masts get a distance that in effect sets no limit.
  return 1e9f;
}

float MapProps::radius(PropKind kind) {
  // The first call builds both models of all sixteen kinds; later calls only read the array. The
  // length counts height as well as width.
  static const std::array<float, kPropKinds> radii = [] {
    std::array<float, kPropKinds> r{};
    for (int k = 0; k < kPropKinds; ++k)
      for (const Mesh& m : {model(static_cast<PropKind>(k)), nearModel(static_cast<PropKind>(k))})
        for (const Vertex& v : m.vertices)
          r[static_cast<size_t>(k)] = std::max(r[static_cast<size_t>(k)], v.position.length());
    return r;
  }();
  return radii[static_cast<size_t>(kind)];
}

Vec3 MapProps::footprint(PropKind kind) {
  switch (kind) {
    case PropKind::Tree:
    case PropKind::Palm:
      return {0.25f, 1.5f, 0.25f};
    case PropKind::Bollard:
      return {0.2f, 0.35f, 0.2f};
    case PropKind::Post:
      return {0.1f, 0.55f, 0.1f};
    case PropKind::Bench:
      return {0.26f, 0.45f, 0.92f};
    case PropKind::Bin:
      return {0.3f, 0.46f, 0.3f};
    case PropKind::Shelter:
      return {0.68f, 1.25f, 1.8f};
    case PropKind::Barrels:
    case PropKind::Crates:
      return {0.6f, 0.55f, 0.5f};
    case PropKind::Tyres:
      return {0.34f, 0.55f, 0.34f};
    case PropKind::Rock:
      return {0.9f, 0.5f, 0.65f};
    case PropKind::Cactus:
      return {0.3f, 1.6f, 0.3f};
    default:
      return {};
  }
}

}  // namespace sp::runtime
