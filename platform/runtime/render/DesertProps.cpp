// The desert's props (MapProps.h): cones, rocks, cacti, palms and stacks of
// old tyres.
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "platform/runtime/render/MapPropModels.h"

namespace sp::runtime::props {
namespace {

constexpr Color kConeOrange{0.98f, 0.45f, 0.06f};
constexpr Color kConeBand{0.95f, 0.95f, 0.92f};
constexpr Color kPropRubber{0.09f, 0.09f, 0.1f};
constexpr Color kRock{0.55f, 0.42f, 0.32f};
constexpr Color kCactus{0.3f, 0.48f, 0.26f};
constexpr Color kPalmTrunk{0.5f, 0.4f, 0.28f};
constexpr Color kFrondGreen{0.3f, 0.5f, 0.18f};

// One tyre lying flat: its tread, its top wall and the wall of its hole.
void tyre(MeshBuilder& b, float y, float outer, float inner, float height) {
  constexpr int kSegments = 10;
  auto at = [&](int i, float r, float h) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
    return Vec3{std::cos(a) * r, h, std::sin(a) * r};
  };
  for (int i = 0; i < kSegments; ++i) {
    Vec3 mid = at(i, 1, 0) + at(i + 1, 1, 0);
    b.quad(at(i, outer, y), at(i + 1, outer, y), at(i + 1, outer, y + height),
           at(i, outer, y + height), mid);
    b.quad(at(i, outer, y + height), at(i + 1, outer, y + height), at(i + 1, inner, y + height),
           at(i, inner, y + height), {0, 1, 0});
    b.quad(at(i, inner, y), at(i + 1, inner, y), at(i + 1, inner, y + height),
           at(i, inner, y + height), mid * -1.0f);
  }
}

}  // namespace

void cone(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kConeOrange);
  b.tube({0, 0.04f, 0}, {0, 0.32f, 0}, 0.2f, 0.135f, 12, false);
  b.color(kConeBand);
  b.tube({0, 0.32f, 0}, {0, 0.44f, 0}, 0.135f, 0.105f, 12, false);
  b.color(kConeOrange);
  b.tube({0, 0.44f, 0}, {0, 0.7f, 0}, 0.105f, 0.03f, 12);
  b.color(kPropRubber);
  b.box({0, 0.02f, 0}, {0.26f, 0.02f, 0.26f}, MeshBuilder::kNoBottom);
}

// Three weathered boulders, faceted; sunk a little into the sand where placed.
void rock(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kRock);
  b.ball({0, 0.3f, 0}, {1.05f, 0.7f, 0.75f}, 9, 5);
  b.color(shaded(kRock, 0.9f));
  b.ball({0.6f, 0.7f, 0.25f}, {0.55f, 0.45f, 0.5f}, 8, 4);
  b.color(shaded(kRock, 1.08f));
  b.ball({-0.7f, 0.15f, -0.45f}, {0.5f, 0.4f, 0.45f}, 8, 4);
}

// A saguaro 3.2 m tall at size 1, its round-topped arms bending up from elbows.
void cactus(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kCactus);
  constexpr float h = 3.2f;
  b.tube({0, 0, 0}, {0, h - 0.3f, 0}, 0.32f, 0.28f, 10, false);
  b.ball({0, h - 0.3f, 0}, {0.28f, 0.3f, 0.28f}, 10, 4);
  b.color(shaded(kCactus, 1.1f));
  for (float side : {-1.0f, 1.0f}) {
    float y = h * (0.35f + 0.15f * (side + 1) * 0.5f);
    Vec3 elbow{side * 0.8f, y + 0.15f, 0};
    b.tube({0, y, 0}, elbow, 0.2f, 0.19f, 8, false);
    b.ball(elbow, {0.19f, 0.19f, 0.19f}, 8, 4);
    Vec3 top = elbow + Vec3{side * 0.05f, 0.95f, 0};
    b.tube(elbow, top, 0.19f, 0.17f, 8, false);
    b.ball(top, {0.17f, 0.2f, 0.17f}, 8, 4);
  }
}

// A date palm 8 m tall at size 1: a leaning, ringed trunk and a crown of
// drooping fronds round a cluster of dates.
void palm(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kPalmTrunk);
  constexpr int kPieces = 6;
  constexpr float kTop = 7.6f, kLean = 0.9f;
  auto trunk = [&](int i) {
    float t = static_cast<float>(i) / kPieces;
    return Vec3{kLean * t * t, kTop * t, 0};
  };
  for (int i = 0; i < kPieces; ++i) {
    b.color(shaded(kPalmTrunk, i % 2 ? 0.85f : 1.0f));
    b.tube(trunk(i), trunk(i + 1), 0.26f - 0.02f * static_cast<float>(i),
           0.24f - 0.02f * static_cast<float>(i), 8, false);
  }
  Vec3 crown = trunk(kPieces);
  b.color(shaded(kPalmTrunk, 0.7f));
  b.ball(crown + Vec3{0, -0.25f, 0}, {0.35f, 0.4f, 0.35f}, 8, 4);
  constexpr int kFronds = 9;
  for (int i = 0; i < kFronds; ++i) {
    float turn = 360.0f * static_cast<float>(i) / kFronds + 17.0f * static_cast<float>(i % 2);
    float droop = i % 2 ? 28.0f : 12.0f;
    b.color(shaded(kFrondGreen, 0.85f + 0.1f * static_cast<float>(i % 3)));
    b.place(crown, Quat::axisAngle({0, 1, 0}, turn) * Quat::axisAngle({0, 0, 1}, -droop));
    b.ball({1.5f, 0, 0}, {1.6f, 0.06f, 0.38f}, 8, 3);
  }
  b.place({});
}

// Five old tyres stacked a little askew, as drift tracks pile them.
void tyres(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kPropRubber);
  constexpr float kHeight = 0.22f;
  for (int i = 0; i < 5; ++i) {
    float f = static_cast<float>(i);
    b.place({0.04f * std::sin(f * 2.1f), 0, 0.04f * std::cos(f * 1.7f)});
    tyre(b, kHeight * f, 0.33f, 0.19f, kHeight - 0.01f);
  }
  b.place({});
}

}  // namespace sp::runtime::props
