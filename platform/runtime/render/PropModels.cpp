#include "platform/runtime/render/PropModels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/runtime/render/MeshBuilder.h"

namespace sp::runtime {

Mesh PropModels::checkpointGate(int segments) {
  constexpr float kHalfSpan = 6.5f, kLegTop = 3.0f, kRise = 4.0f, kTube = 0.28f;
  MeshBuilder b;
  // Dark feet anchor the glowing arch to the road.
  b.part("feet").surface(Surface::Plain).color({0.12f, 0.13f, 0.15f});
  for (float side : {-1.0f, 1.0f})
    b.box({side * kHalfSpan, 0.3f, 0}, {0.55f, 0.3f, 0.55f}, MeshBuilder::kNoBottom);

  b.part("main", 0).surface(Surface::Emissive).color(kGateColor);
  // The centre line: up the right leg, over a half ellipse, down the left leg.
  std::vector<Vec3> line{{kHalfSpan, 0.6f, 0}};
  for (int i = 0; i <= segments; ++i) {
    float t = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    line.push_back({kHalfSpan * std::cos(t), kLegTop + kRise * std::sin(t), 0});
  }
  line.push_back({-kHalfSpan, 0.6f, 0});
  // A square tube along the line; each ring is the line point offset across it and along Z.
  auto ring = [&](size_t i) {
    Vec3 prev = line[i == 0 ? 0 : i - 1], next = line[i + 1 < line.size() ? i + 1 : i];
    Vec3 dir = next - prev;
    Vec3 across = Vec3{-dir.y, dir.x, 0} * (kTube / dir.length());
    Vec3 depth{0, 0, kTube};
    Vec3 c = line[i];
    return std::vector<Vec3>{c + across + depth, c + across - depth, c - across - depth,
                             c - across + depth};
  };
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    auto a = ring(i), c = ring(i + 1);
    Vec3 mid = (line[i] + line[i + 1]) * 0.5f;
    for (size_t k = 0; k < 4; ++k) {
      size_t n = (k + 1) % 4;
      Vec3 centre = (a[k] + a[n] + c[k] + c[n]) * 0.25f;
      b.quad(a[k], a[n], c[n], c[k], centre - mid);
    }
  }
  return b.build();
}

Mesh PropModels::navArrow() {
  constexpr float kTipRaiseDegrees = 15;
  // Outline in the XZ plane, pointing +Z, as a convex head and a shaft.
  const std::vector<Vec3> head{{-1.1f, 0, 0.1f}, {0, 0, 1.5f}, {1.1f, 0, 0.1f}};
  const std::vector<Vec3> shaft{
      {-0.45f, 0, -1.5f}, {0.45f, 0, -1.5f}, {0.45f, 0, 0.1f}, {-0.45f, 0, 0.1f}};
  constexpr float kHalfThick = 0.15f;
  MeshBuilder b;
  b.part("main", 0).surface(Surface::Emissive).color({1.0f, 0.72f, 0.08f});
  for (const auto* outline : {&head, &shaft}) {
    std::vector<Vec3> top, bottom;
    for (Vec3 p : *outline) {
      top.push_back(p + Vec3{0, kHalfThick, 0});
      bottom.push_back(p - Vec3{0, kHalfThick, 0});
    }
    b.polygon(top, {0, 1, 0});
    b.polygon(bottom, {0, -1, 0});
    Vec3 centre;
    for (Vec3 p : *outline) centre += p;
    centre = centre * (1.0f / static_cast<float>(outline->size()));
    for (size_t i = 0; i < outline->size(); ++i) {
      size_t n = (i + 1) % outline->size();
      Vec3 mid = ((*outline)[i] + (*outline)[n]) * 0.5f;
      b.quad(bottom[i], bottom[n], top[n], top[i], mid - centre);
    }
  }
  Mesh mesh = b.build();
  // The arrow's behaviour turns it by (75, 180, 0) after facing the target: the
  // pose of a model that stands upright. Built flat, the chevron is turned back
  // by that, so in play it lies along the road with its tip raised a little
  // towards the chase camera.
  Quat pose =
      Quat::fromEuler({75, 180, 0}).inverse() * Quat::axisAngle({1, 0, 0}, -kTipRaiseDegrees);
  for (Vertex& v : mesh.vertices) {
    v.position = pose * v.position;
    v.normal = pose * v.normal;
  }
  // The behaviour holds the arrow 1.5 m over the car's root, the ground under
  // its wheels, which is inside the roof of most of the garage (the tallest
  // van stands 2.3 m). Lifted in the model, in world up whatever way it turns,
  // its lowest edge clears every roof.
  constexpr float kLowestAboveOrigin = 1.15f;  // metres: 2.65 over the ground
  const Vec3 up = Quat::fromEuler({75, 180, 0}).inverse() * Vec3{0, 1, 0};
  float lowest = std::numeric_limits<float>::max();
  for (const Vertex& v : mesh.vertices) lowest = std::min(lowest, dot(v.position, up));
  for (Vertex& v : mesh.vertices) v.position += up * (kLowestAboveOrigin - lowest);
  return mesh;
}

Mesh PropModels::coneMarker(int segments) {
  MeshBuilder b;
  b.part("base").surface(Surface::Plain).color({0.1f, 0.1f, 0.1f});
  b.box({0, 0.02f, 0}, {0.25f, 0.02f, 0.25f}, MeshBuilder::kNoBottom);
  const Color orange{1.0f, 0.38f, 0.04f}, white{0.95f, 0.95f, 0.95f};
  // Three bands up the cone: orange, a reflective white ring, orange.
  const float ys[] = {0.04f, 0.36f, 0.5f, 0.75f};
  const float rs[] = {0.19f, 0.11f, 0.075f, 0.02f};
  for (int i = 0; i < 3; ++i) {
    b.part(i == 1 ? "band" : "main", i == 1 ? -1 : 0)
        .surface(Surface::Plain)
        .color(i == 1 ? white : orange);
    b.tube({0, ys[i], 0}, {0, ys[i + 1], 0}, rs[i], rs[i + 1], segments, i == 2);
  }
  return b.build();
}

Mesh PropModels::box() {
  MeshBuilder b;
  b.part("main", 0).surface(Surface::Plain).color({0.62f, 0.45f, 0.26f});
  b.box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
  return b.build();
}

Mesh PropModels::showroomFloor(int segments) {
  MeshBuilder b;
  b.part("main", 0).surface(Surface::Plain).color({0.16f, 0.17f, 0.2f});
  b.box({0, -0.05f, 0}, {400, 0.05f, 400}, MeshBuilder::kNoBottom);
  // A lit rim under a brushed disc, so the car stands on something that turns.
  b.surface(Surface::Emissive).color({1.0f, 0.45f, 0.1f});
  b.tube({0, 0, 0}, {0, 0.1f, 0}, 4.1f, 4.1f, segments * 3);
  b.surface(Surface::Plain).color({0.55f, 0.57f, 0.62f});
  b.tube({0, 0.1f, 0}, {0, 0.16f, 0}, 4.0f, 3.9f, segments * 3);
  return b.build();
}

Mesh PropModels::parkBay() {
  constexpr float kLine = 0.2f, kHeight = 0.015f;  // painted on, above the car park's own lines
  const float w = kParkBayWidth / 2 + kLine / 2, l = kParkBayLength / 2 + kLine / 2;
  MeshBuilder b;
  // Paint, so the marking takes its material's colour: white, or green once the car may park.
  b.part("main", 0).surface(Surface::Paint).color({1, 1, 1});
  for (float side : {-1.0f, 1.0f}) {
    b.box({side * w, kHeight, 0}, {kLine / 2, kHeight, l + kLine / 2}, MeshBuilder::kNoBottom);
    b.box({0, kHeight, side * l}, {w - kLine / 2, kHeight, kLine / 2}, MeshBuilder::kNoBottom);
  }
  // The chevron near the front end, the way a parked car faces.
  const std::vector<Vec3> chevron{{-0.7f, 0.035f, 1.2f}, {0, 0.035f, 1.9f}, {0.7f, 0.035f, 1.2f},
                                  {0.7f, 0.035f, 0.9f},  {0, 0.035f, 1.6f}, {-0.7f, 0.035f, 0.9f}};
  b.polygon({chevron[0], chevron[1], chevron[4], chevron[5]}, {0, 1, 0});
  b.polygon({chevron[1], chevron[2], chevron[3], chevron[4]}, {0, 1, 0});
  return b.build();
}

Mesh PropModels::routeArrow() {
  MeshBuilder b;
  b.part("main", 0).surface(Surface::Emissive).color({1.0f, 0.72f, 0.08f});
  constexpr float y = 0.03f;
  b.polygon({{-0.8f, y, 0.1f}, {0, y, 1.0f}, {0.8f, y, 0.1f}}, {0, 1, 0});
  b.polygon({{-0.3f, y, -1.0f}, {-0.3f, y, 0.1f}, {0.3f, y, 0.1f}, {0.3f, y, -1.0f}}, {0, 1, 0});
  return b.build();
}

Mesh PropModels::bigArrow() {
  MeshBuilder b;
  b.part("main", 0).surface(Surface::Emissive).color({1.0f, 0.72f, 0.08f});
  // A shaft and a square point, both boxes, so it reads from every side.
  b.box({0, 2.1f, 0}, {0.25f, 0.6f, 0.25f});
  for (float s = 0; s < 4; ++s) {
    float half = 0.75f - s * 0.18f;
    b.box({0, 1.35f - s * 0.25f, 0}, {half, 0.125f, half});
  }
  return b.build();
}

}  // namespace sp::runtime
