#include "platform/runtime/render/MapProps.h"

#include <algorithm>
#include <array>

#include "platform/runtime/render/MeshBuilder.h"

namespace sp::runtime {
namespace {

constexpr Color kDarkMetal{0.2f, 0.21f, 0.23f};
constexpr Color kLampLight{1.0f, 0.88f, 0.62f};
constexpr Color kBark{0.36f, 0.25f, 0.16f};
constexpr Color kLeaves{0.2f, 0.42f, 0.16f};
constexpr Color kPropIron{0.16f, 0.17f, 0.18f};
constexpr Color kPropSteel{0.55f, 0.57f, 0.6f};
constexpr Color kMastLight{1.0f, 0.93f, 0.75f};
constexpr Color kConeOrange{0.98f, 0.45f, 0.06f};
constexpr Color kConeBand{0.95f, 0.95f, 0.92f};
constexpr Color kPropRubber{0.09f, 0.09f, 0.1f};
constexpr Color kRock{0.55f, 0.42f, 0.32f};
constexpr Color kCactus{0.3f, 0.48f, 0.26f};

Color shaded(Color c, float f) { return {c.r * f, c.g * f, c.b * f}; }

// A street lamp 7 m tall, its arm and lamp head out along +X.
void lamp(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kDarkMetal);
  b.tube({0, 0, 0}, {0, 0.6f, 0}, 0.17f, 0.14f, 8, false);
  b.tube({0, 0.6f, 0}, {0, 7.0f, 0}, 0.1f, 0.08f, 8, false);
  b.box({0.9f, 7.0f, 0}, {0.95f, 0.06f, 0.08f});
  b.box({1.8f, 6.96f, 0}, {0.34f, 0.08f, 0.2f}, MeshBuilder::kNoBottom);
  b.surface(Surface::Emissive).color(kLampLight);
  b.box({1.8f, 6.86f, 0}, {0.3f, 0.03f, 0.17f}, MeshBuilder::kNoTop);
}

// A conifer of three stacked cones on a trunk, 6.6 m tall at size 1.
void tree(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kBark);
  b.tube({0, 0, 0}, {0, 2.4f, 0}, 0.18f, 0.12f, 6, false);
  b.color(kLeaves);
  b.tube({0, 1.8f, 0}, {0, 4.6f, 0}, 1.9f, 0.3f, 10);
  b.color(shaded(kLeaves, 1.12f));
  b.tube({0, 3.2f, 0}, {0, 5.8f, 0}, 1.5f, 0.2f, 10);
  b.color(shaded(kLeaves, 1.25f));
  b.tube({0, 4.6f, 0}, {0, 6.6f, 0}, 1.0f, 0.0f, 9);
}

void bollard(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kPropIron);
  b.tube({0, 0, 0}, {0, 0.62f, 0}, 0.22f, 0.18f, 10, false);
  b.tube({0, 0.62f, 0}, {0, 0.72f, 0}, 0.26f, 0.22f, 10);
}

// An 18 m light mast for the aprons, its floodlight on top.
void mast(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kPropSteel);
  b.tube({0, 0, 0}, {0, 18.0f, 0}, 0.25f, 0.16f, 6, false);
  b.box({0, 18.0f, 0}, {1.0f, 0.06f, 0.06f});
  b.surface(Surface::Emissive).color(kMastLight);
  b.box({0, 18.25f, 0}, {0.9f, 0.25f, 0.9f});
}

void cone(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kConeOrange);
  b.tube({0, 0.04f, 0}, {0, 0.32f, 0}, 0.2f, 0.135f, 8, false);
  b.color(kConeBand);
  b.tube({0, 0.32f, 0}, {0, 0.44f, 0}, 0.135f, 0.105f, 8, false);
  b.color(kConeOrange);
  b.tube({0, 0.44f, 0}, {0, 0.7f, 0}, 0.105f, 0.03f, 8);
  b.color(kPropRubber);
  b.box({0, 0.02f, 0}, {0.26f, 0.02f, 0.26f}, MeshBuilder::kNoBottom);
}

// Two or three weathered lumps; sunk a little into the sand where placed.
void rock(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kRock);
  b.box({0, 0.3f, 0}, {1.0f, 0.6f, 0.7f}, MeshBuilder::kNoBottom);
  b.color(shaded(kRock, 0.9f));
  b.box({0.5f, 0.75f, 0.2f}, {0.5f, 0.4f, 0.45f}, MeshBuilder::kNoBottom);
  b.place({-0.55f, 0, -0.35f}, Quat::axisAngle({0, 1, 0}, 35));
  b.color(shaded(kRock, 1.08f));
  b.box({0, 0.2f, 0}, {0.45f, 0.35f, 0.4f}, MeshBuilder::kNoBottom);
}

// A saguaro 3.2 m tall at size 1 with an arm to each side.
void cactus(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kCactus);
  constexpr float h = 3.2f;
  b.tube({0, 0, 0}, {0, h, 0}, 0.32f, 0.26f, 7);
  for (float side : {-1.0f, 1.0f}) {
    float y = h * (0.35f + 0.15f * (side + 1) * 0.5f);
    Vec3 elbow{side * 0.9f, y, 0};
    b.tube({0, y, 0}, elbow, 0.2f, 0.2f, 6, false);
    b.tube(elbow, elbow + Vec3{0, 1.1f, 0}, 0.2f, 0.17f, 6);
  }
}

}  // namespace

Mesh MapProps::model(PropKind kind) {
  MeshBuilder b;
  b.part("prop");
  switch (kind) {
    case PropKind::Lamp:
      lamp(b);
      break;
    case PropKind::Tree:
      tree(b);
      break;
    case PropKind::Bollard:
      bollard(b);
      break;
    case PropKind::Mast:
      mast(b);
      break;
    case PropKind::Cone:
      cone(b);
      break;
    case PropKind::Rock:
      rock(b);
      break;
    case PropKind::Cactus:
      cactus(b);
      break;
  }
  return b.build();
}

float MapProps::reach(PropKind kind) {
  switch (kind) {
    case PropKind::Bollard:
    case PropKind::Cone:
      return 110;
    case PropKind::Rock:
      return 180;
    case PropKind::Cactus:
      return 260;
    case PropKind::Lamp:
    case PropKind::Tree:
      return 420;
    case PropKind::Mast:
      break;
  }
  return 1e9f;
}

float MapProps::radius(PropKind kind) {
  static const std::array<float, kPropKinds> radii = [] {
    std::array<float, kPropKinds> r{};
    for (int k = 0; k < kPropKinds; ++k)
      for (const Vertex& v : model(static_cast<PropKind>(k)).vertices)
        r[static_cast<size_t>(k)] = std::max(r[static_cast<size_t>(k)], v.position.length());
    return r;
  }();
  return radii[static_cast<size_t>(kind)];
}

}  // namespace sp::runtime
