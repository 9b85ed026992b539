// The seaport's pieces: aprons, quays, warehouses, containers, cranes, the
// lighthouse and the fences (CityPieces.h says what each looks like).
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/runtime/render/CityPieces.h"

namespace sp::runtime {
namespace {

constexpr Color kApron{0.62f, 0.62f, 0.6f};
constexpr Color kApronJoint{0.5f, 0.5f, 0.49f};
constexpr Color kQuayTop{0.56f, 0.55f, 0.52f};
constexpr Color kQuayWall{0.45f, 0.44f, 0.42f};
constexpr Color kQuayEdge{0.95f, 0.78f, 0.15f};
constexpr Color kIron{0.16f, 0.17f, 0.18f};
constexpr Color kSteel{0.55f, 0.57f, 0.6f};
constexpr Color kLight{1.0f, 0.93f, 0.75f};
constexpr Color kDoor{0.3f, 0.33f, 0.36f};
constexpr Color kCloth{0.16f, 0.36f, 0.24f};
constexpr Color kLighthouseRed{0.78f, 0.12f, 0.1f};
constexpr Color kPaintWhite{0.93f, 0.93f, 0.9f};
constexpr std::array<Color, 5> kShedWalls{{{0.66f, 0.68f, 0.7f},
                                           {0.42f, 0.52f, 0.62f},
                                           {0.72f, 0.62f, 0.46f},
                                           {0.5f, 0.58f, 0.5f},
                                           {0.78f, 0.76f, 0.72f}}};
constexpr std::array<Color, 8> kBoxPaint{{{0.72f, 0.16f, 0.12f},
                                          {0.12f, 0.32f, 0.62f},
                                          {0.88f, 0.56f, 0.12f},
                                          {0.16f, 0.5f, 0.3f},
                                          {0.82f, 0.82f, 0.8f},
                                          {0.5f, 0.2f, 0.4f},
                                          {0.2f, 0.56f, 0.62f},
                                          {0.55f, 0.36f, 0.2f}}};
constexpr std::array<Color, 2> kCranePaint{{{0.92f, 0.5f, 0.1f}, {0.15f, 0.35f, 0.6f}}};

// A shipping container's size: 40 ft long, 8 ft wide, 8.5 ft high.
constexpr float kBoxLength = 12.2f, kBoxWidth = 2.44f, kBoxHeight = 2.6f;
// How far below the water a quay's walls go, so no gap shows at the waterline.
constexpr float kFooting = 2.0f;
constexpr float kSink = 0.02f;  // a quay's paving under its top

}  // namespace

void CityPieces::apron() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  base_.part("map").surface(Surface::Pavement).color(kApron);
  solid({-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, {0, 1, 0});
  // Joints of the concrete bays every 20 m, both ways.
  for (float x = -hx + 20; x < hx - 1; x += 20) marking(x - 0.08f, x + 0.08f, -hz, hz, kApronJoint);
  for (float z = -hz + 20; z < hz - 1; z += 20) marking(-hx, hx, z - 0.08f, z + 0.08f, kApronJoint);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) prop(PropKind::Mast, {sx * (hx - 1.5f), 0, sz * (hz - 1.5f)});
}

void CityPieces::quay() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  float top = -kSink, foot = -e_.height - kFooting;
  base_.part("map").surface(Surface::Plain).color(kQuayWall);
  solid({-hx, foot, -hz}, {hx, foot, -hz}, {hx, top, -hz}, {-hx, top, -hz}, {0, 0, -1});
  solid({hx, foot, hz}, {-hx, foot, hz}, {-hx, top, hz}, {hx, top, hz}, {0, 0, 1});
  solid({-hx, foot, hz}, {-hx, foot, -hz}, {-hx, top, -hz}, {-hx, top, hz}, {-1, 0, 0});
  solid({hx, foot, -hz}, {hx, foot, hz}, {hx, top, hz}, {hx, top, -hz}, {1, 0, 0});
  base_.surface(Surface::Pavement).color(kQuayTop);
  solid({-hx, top, -hz}, {hx, top, -hz}, {hx, top, hz}, {-hx, top, hz}, {0, 1, 0});

  // Where an edge meets the water: a yellow edge line and bollards every 15 m.
  struct Edge {
    Vec3 from, to, outward;
  };
  const Edge edges[] = {{{-hx, 0, -hz}, {hx, 0, -hz}, {0, 0, -1}},
                        {{-hx, 0, hz}, {hx, 0, hz}, {0, 0, 1}},
                        {{-hx, 0, -hz}, {-hx, 0, hz}, {-1, 0, 0}},
                        {{hx, 0, -hz}, {hx, 0, hz}, {1, 0, 0}}};
  for (const Edge& edge : edges) {
    Vec3 along = edge.to - edge.from;
    float length = along.length();
    Vec3 unit = along * (1 / length);
    for (float s = 7.5f; s < length - 3; s += 15) {
      Vec3 at = edge.from + unit * s;
      if (onAnother(at + edge.outward * 2.0f)) continue;
      solidProp(PropKind::Bollard, at - edge.outward * 0.8f + Vec3{0, top, 0});
      // The edge line under each bollard's stretch of quay.
      Vec3 a = at - unit * 7.5f - edge.outward * 0.15f, b = at + unit * 7.5f - edge.outward * 0.45f;
      marking(std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.z, b.z), std::max(a.z, b.z),
              kQuayEdge);
    }
  }
}

void CityPieces::warehouse() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f, h = e_.height;
  float ridge = h + std::min(hx, hz) * 0.35f;
  Color wall = kShedWalls[static_cast<size_t>(random() * 4.99f)];
  base_.part("map").surface(Surface::Plain).color(wall);
  solid({hx, 0, -hz}, {hx, h, -hz}, {hx, h, hz}, {hx, 0, hz}, {1, 0, 0});
  solid({-hx, 0, hz}, {-hx, h, hz}, {-hx, h, -hz}, {-hx, 0, -hz}, {-1, 0, 0});
  solid({hx, 0, hz}, {hx, h, hz}, {-hx, h, hz}, {-hx, 0, hz}, {0, 0, 1});
  solid({-hx, 0, -hz}, {-hx, h, -hz}, {hx, h, -hz}, {hx, 0, -hz}, {0, 0, -1});
  // The roof covers the walls' top from above.
  hidesBehind({0, h * 0.5f, 0}, {hx, h * 0.5f, hz});
  // Gables at the ends, the ridge along the length.
  base_.triangle({-hx, h, hz}, {hx, h, hz}, {0, ridge, hz}, {0, 0, 1});
  base_.triangle({-hx, h, -hz}, {hx, h, -hz}, {0, ridge, -hz}, {0, 0, -1});
  base_.color({wall.r * 0.7f, wall.g * 0.72f, wall.b * 0.75f});
  base_.quad({-hx - 0.4f, h - 0.2f, -hz - 0.4f}, {0, ridge, -hz - 0.4f}, {0, ridge, hz + 0.4f},
             {-hx - 0.4f, h - 0.2f, hz + 0.4f}, {-(ridge - h), hx, 0});
  base_.quad({hx + 0.4f, h - 0.2f, -hz - 0.4f}, {0, ridge, -hz - 0.4f}, {0, ridge, hz + 0.4f},
             {hx + 0.4f, h - 0.2f, hz + 0.4f}, {ridge - h, hx, 0});
  // Roller doors along both long sides, a guard post each side of each to
  // keep a reversing truck off the door's frame, and a row of posts along
  // both gable ends, where the trucks turn.
  base_.color(kDoor);
  float doorH = std::min(5.5f, h * 0.7f);
  for (float z = -hz + 10; z < hz - 6; z += 16)
    for (float side : {-1.0f, 1.0f}) {
      base_.quad({side * (hx + 0.05f), 0.1f, z - 2.5f}, {side * (hx + 0.05f), doorH, z - 2.5f},
                 {side * (hx + 0.05f), doorH, z + 2.5f}, {side * (hx + 0.05f), 0.1f, z + 2.5f},
                 {side, 0, 0});
      for (float edge : {-3.1f, 3.1f}) solidProp(PropKind::Post, {side * (hx + 0.5f), 0, z + edge});
    }
  for (float side : {-1.0f, 1.0f})
    for (float x = -hx + 1.5f; x < hx - 1; x += 7)
      solidProp(PropKind::Post, {x, 0, side * (hz + 0.5f)});
  loadingYard(hx, hz);
}

void CityPieces::loadingYard(float hx, float hz) {
  // Goods waiting between the roller doors along both long walls, and a row
  // of them at each gable end; a pallet is often left with a second beside it.
  auto goods = [&](Vec3 at, float yaw) {
    PropKind kind = random() < 0.5f ? PropKind::Barrels : PropKind::Crates;
    solidProp(kind, at, yaw);
    if (random() < 0.5f)
      solidProp(kind, at + Quat::axisAngle({0, 1, 0}, yaw) * Vec3{0, 0, 1.3f}, yaw);
  };
  for (float z = -hz + 18; z < hz - 6; z += 16)
    for (float side : {-1.0f, 1.0f})
      if (random() < 0.8f) goods({side * (hx + 1.8f), 0, z}, 0);
  for (float side : {-1.0f, 1.0f})
    for (float x = -hx + 6; x < hx - 4; x += 9)
      if (random() < 0.6f) goods({x, 0, side * (hz + 1.8f)}, 90);
}

void CityPieces::yard() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  // Clusters of two to four pallets side by side across the yard, one kind
  // of goods each, every 11 m along it; now and then a cluster is missing.
  constexpr float kCluster = 11, kPallet = 1.4f;
  const PropKind goods[] = {PropKind::Barrels, PropKind::Crates, PropKind::Crates, PropKind::Tyres};
  for (float z = -hz + kCluster * 0.5f; z < hz; z += kCluster) {
    if (random() < 0.15f) continue;
    PropKind kind = goods[static_cast<size_t>(random() * 3.99f)];
    int count = 2 + static_cast<int>(random() * 2.99f);
    float x = -hx + 1 + random() * std::max(0.0f, 2 * hx - 2 - kPallet * static_cast<float>(count));
    for (int i = 0; i < count; ++i, x += kPallet)
      solidProp(kind, {x, 0, z + (random() - 0.5f) * 0.6f}, 90 + (random() - 0.5f) * 10);
  }
}

void CityPieces::containers() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  int levels = std::max(1, static_cast<int>(e_.height / kBoxHeight + 1e-3f));
  // Blocks six containers wide, with 5 m lanes between them and between the rows.
  constexpr int kBlock = 6;
  constexpr float kLane = 5.0f;
  float pitchX = kBoxWidth + 0.15f, pitchZ = kBoxLength + kLane;
  int across = static_cast<int>((2 * hx + kLane) / (kBlock * pitchX + kLane)) * kBlock;
  across = std::max(across, std::min(kBlock, static_cast<int>(2 * hx / pitchX)));
  int along = std::max(1, static_cast<int>((2 * hz + kLane) / pitchZ));
  float usedX =
            static_cast<float>(across) * pitchX + static_cast<float>((across - 1) / kBlock) * kLane,
        usedZ = static_cast<float>(along) * pitchZ - kLane;
  for (int i = 0; i < across; ++i) {
    float x = -usedX * 0.5f + pitchX * (static_cast<float>(i) + 0.5f) +
              static_cast<float>(i / kBlock) * kLane;
    for (int k = 0; k < along; ++k) {
      float z = -usedZ * 0.5f + pitchZ * static_cast<float>(k) + kBoxLength * 0.5f;
      int stack = 1 + static_cast<int>(random() * static_cast<float>(levels) * 0.999f);
      for (int l = 0; l < stack; ++l) {
        base_.part("map")
            .surface(Surface::Plain)
            .color(kBoxPaint[static_cast<size_t>(random() * 7.99f)]);
        Vec3 c{x, kBoxHeight * (static_cast<float>(l) + 0.5f), z};
        base_.box(c, {kBoxWidth * 0.5f, kBoxHeight * 0.5f - 0.02f, kBoxLength * 0.5f},
                  l == 0 ? MeshBuilder::kNoBottom : 0);
      }
      // Doors at one end, as detail.
      detail_.part("map").surface(Surface::Plain).color(kIron);
      detail_.quad({x - 1.0f, 0.2f, z + kBoxLength * 0.5f + 0.03f},
                   {x + 1.0f, 0.2f, z + kBoxLength * 0.5f + 0.03f},
                   {x + 1.0f, kBoxHeight - 0.2f, z + kBoxLength * 0.5f + 0.03f},
                   {x - 1.0f, kBoxHeight - 0.2f, z + kBoxLength * 0.5f + 0.03f}, {0, 0, 1});
      float top = kBoxHeight * static_cast<float>(stack);
      collision_.box({x, top * 0.5f, z}, {kBoxWidth * 0.5f, top * 0.5f, kBoxLength * 0.5f});
    }
  }
}

void CityPieces::crane() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f, h = e_.height;
  Color paint = kCranePaint[static_cast<size_t>(random() * 1.99f)];
  // Legs stand square at the centre, 8 m along; the boom runs the whole length.
  constexpr float kLegSpan = 8;
  base_.part("map").surface(Surface::Plain).color(paint);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      Vec3 foot{sx * (hx - 0.6f), 0, sz * kLegSpan * 0.5f};
      base_.box(foot + Vec3{0, h * 0.5f, 0}, {0.6f, h * 0.5f, 0.6f}, MeshBuilder::kNoBottom);
      collision_.box(foot + Vec3{0, h * 0.5f, 0}, {0.6f, h * 0.5f, 0.6f});
    }
  for (float sz : {-1.0f, 1.0f}) base_.box({0, h * 0.55f, sz * kLegSpan * 0.5f}, {hx, 0.5f, 0.5f});
  base_.box({0, h + 1.2f, 0}, {hx + 0.5f, 1.2f, hz});
  base_.color(kPaintWhite);
  base_.box({hx - 2.5f, h - 1.4f, hz * 0.35f}, {1.6f, 1.2f, 1.8f});
  // Stays from the top of the legs to the boom's ends.
  detail_.part("map").surface(Surface::Plain).color(kIron);
  for (float sz : {-1.0f, 1.0f})
    detail_.tube({0, h + 9, 0}, {0, h + 2.4f, sz * (hz - 1)}, 0.12f, 0.12f, 4, false);
  detail_.color(paint);
  detail_.box({0, h + 5, 0}, {0.6f, 4, 0.6f}, MeshBuilder::kNoBottom);
}

void CityPieces::lighthouse() {
  float r = std::min(e_.width, e_.length) * 0.5f, h = e_.height;
  base_.part("map").surface(Surface::Plain).color(kQuayWall);
  base_.box({0, 0.5f, 0}, {r + 1.5f, 0.5f, r + 1.5f}, MeshBuilder::kNoBottom);
  collision_.box({0, h * 0.5f, 0}, {r, h * 0.5f, r});
  constexpr int kBands = 6;
  for (int i = 0; i < kBands; ++i) {
    float y0 = 1 + (h - 1) * static_cast<float>(i) / kBands,
          y1 = 1 + (h - 1) * static_cast<float>(i + 1) / kBands;
    float r0 = r * (1 - 0.3f * static_cast<float>(i) / kBands),
          r1 = r * (1 - 0.3f * static_cast<float>(i + 1) / kBands);
    base_.color(i % 2 ? kPaintWhite : kLighthouseRed);
    base_.tube({0, y0, 0}, {0, y1, 0}, r0, r1, 12, false);
  }
  base_.color(kIron);
  base_.box({0, h + 0.2f, 0}, {r * 0.9f, 0.2f, r * 0.9f});
  base_.surface(Surface::Emissive).color(kLight);
  base_.tube({0, h + 0.4f, 0}, {0, h + 2.6f, 0}, r * 0.5f, r * 0.5f, 8, false);
  base_.surface(Surface::Plain).color(kLighthouseRed);
  base_.tube({0, h + 2.6f, 0}, {0, h + 4.2f, 0}, r * 0.65f, 0, 8);
}

void CityPieces::fence() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f, h = e_.height;
  collision_.box({0, h * 0.5f, 0}, {std::max(hx, 0.1f), h * 0.5f, hz});
  base_.part("map").surface(Surface::Plain).color(kSteel);
  for (float z = -hz; z <= hz + 0.01f; z += 4)
    base_.box({0, h * 0.5f, z}, {0.06f, h * 0.5f, 0.06f}, MeshBuilder::kNoBottom);
  for (float y : {0.15f, h * 0.5f, h - 0.05f}) base_.box({0, y, 0}, {0.04f, 0.04f, hz});
  // A windbreak cloth over the lower part: it reads as a fence from far off.
  base_.color(kCloth);
  for (float side : {-1.0f, 1.0f})
    base_.quad({side * 0.03f, 0.2f, -hz}, {side * 0.03f, h * 0.62f, -hz},
               {side * 0.03f, h * 0.62f, hz}, {side * 0.03f, 0.2f, hz}, {side, 0, 0});
}

}  // namespace sp::runtime
