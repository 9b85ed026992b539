// The seaport's props (MapProps.h): mooring bollards, light masts, drums
// and crates on pallets, guard posts.
#include <array>
#include <initializer_list>

#include "platform/runtime/render/MapPropModels.h"

namespace sp::runtime::props {
namespace {

constexpr Color kPropIron{0.16f, 0.17f, 0.18f};
constexpr Color kBollardCap{0.9f, 0.72f, 0.12f};
constexpr Color kGuardYellow{0.95f, 0.74f, 0.08f};
constexpr Color kPropSteel{0.55f, 0.57f, 0.6f};
constexpr Color kMastLight{1.0f, 0.93f, 0.75f};
constexpr Color kPalletWood{0.62f, 0.5f, 0.34f};
constexpr Color kCrateWood{0.7f, 0.54f, 0.32f};
constexpr std::array<Color, 4> kDrumPaint{
    {{0.14f, 0.32f, 0.6f}, {0.72f, 0.16f, 0.1f}, {0.86f, 0.66f, 0.12f}, {0.4f, 0.44f, 0.46f}}};

// A pallet 1.2 by 1.0 m and 0.14 m high: three runners under a deck.
void pallet(MeshBuilder& b) {
  b.color(kPalletWood);
  for (float z : {-0.44f, 0.0f, 0.44f})
    b.box({0, 0.05f, z}, {0.6f, 0.05f, 0.05f}, MeshBuilder::kNoBottom);
  b.box({0, 0.12f, 0}, {0.6f, 0.02f, 0.5f});
}

}  // namespace

// A mooring bollard: a waisted iron post flaring to a head, its cap painted.
void bollard(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kPropIron);
  b.box({0, 0.03f, 0}, {0.3f, 0.03f, 0.3f}, MeshBuilder::kNoBottom);
  b.tube({0, 0.06f, 0}, {0, 0.3f, 0}, 0.21f, 0.17f, 12, false);
  b.tube({0, 0.3f, 0}, {0, 0.5f, 0}, 0.17f, 0.18f, 12, false);
  b.tube({0, 0.5f, 0}, {0, 0.62f, 0}, 0.18f, 0.26f, 12, false);
  b.color(kBollardCap);
  b.tube({0, 0.62f, 0}, {0, 0.72f, 0}, 0.26f, 0.23f, 12);
}

// An 18 m light mast for the aprons: a tapering pole with a ladder, and a
// frame of four floodlights on top.
void mast(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kPropSteel);
  b.tube({0, 0, 0}, {0, 0.8f, 0}, 0.4f, 0.3f, 10);
  b.tube({0, 0.8f, 0}, {0, 18.0f, 0}, 0.25f, 0.16f, 10, false);
  for (float y = 2.0f; y < 17.5f; y += 1.5f) b.box({0.3f, y, 0}, {0.02f, 0.02f, 0.18f});
  b.box({0, 18.0f, 0}, {1.2f, 0.06f, 0.06f});
  b.box({0, 18.6f, 0}, {1.2f, 0.06f, 0.06f});
  for (float x : {-0.9f, -0.3f, 0.3f, 0.9f}) {
    b.surface(Surface::Plain).color(kPropIron);
    b.box({x, 18.3f, 0.18f}, {0.26f, 0.24f, 0.12f});
    b.surface(Surface::Emissive).color(kMastLight);
    b.box({x, 18.3f, 0.31f}, {0.22f, 0.2f, 0.01f});
  }
}

// Four steel drums, 0.88 m tall, on a pallet, each with two rolling hoops.
void barrels(MeshBuilder& b) {
  b.surface(Surface::Plain);
  pallet(b);
  constexpr float kFloor = 0.14f, kHeight = 0.88f, kRadius = 0.28f;
  int n = 0;
  for (float x : {-0.3f, 0.3f})
    for (float z : {-0.24f, 0.24f}) {
      Color paint = kDrumPaint[static_cast<size_t>(n++) % kDrumPaint.size()];
      b.color(paint);
      b.tube({x, kFloor, z}, {x, kFloor + kHeight, z}, kRadius, kRadius, 10);
      b.color(shaded(paint, 0.8f));
      for (float y : {0.3f, 0.6f})
        b.tube({x, kFloor + kHeight * y - 0.02f, z}, {x, kFloor + kHeight * y + 0.02f, z},
               kRadius + 0.012f, kRadius + 0.012f, 10, false);
    }
}

// Crates on a pallet: two side by side and a smaller one on top, each
// strapped round.
void crates(MeshBuilder& b) {
  b.surface(Surface::Plain);
  pallet(b);
  struct Crate {
    Vec3 centre, half;
  };
  const Crate stack[] = {{{0, 0.44f, -0.25f}, {0.58f, 0.3f, 0.24f}},
                         {{0, 0.44f, 0.25f}, {0.58f, 0.3f, 0.24f}},
                         {{0.1f, 0.96f, 0}, {0.38f, 0.22f, 0.3f}}};
  for (const Crate& c : stack) {
    b.color(kCrateWood);
    b.box(c.centre, c.half, MeshBuilder::kNoBottom);
    b.color(shaded(kCrateWood, 0.7f));
    for (float x : {-0.6f, 0.6f})
      b.box(c.centre + Vec3{c.half.x * x, 0, 0}, {0.03f, c.half.y + 0.01f, c.half.z + 0.01f},
            MeshBuilder::kNoBottom);
  }
}

// A guard post 1.1 m tall: a steel pipe bolted to a plate, painted yellow
// with two dark bands, its top domed.
void post(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kPropIron);
  b.box({0, 0.01f, 0}, {0.14f, 0.01f, 0.14f}, MeshBuilder::kNoBottom);
  b.color(kGuardYellow);
  b.tube({0, 0.02f, 0}, {0, 1.0f, 0}, 0.09f, 0.09f, 10, false);
  b.tube({0, 1.0f, 0}, {0, 1.05f, 0}, 0.09f, 0.07f, 10, false);
  b.tube({0, 1.05f, 0}, {0, 1.09f, 0}, 0.07f, 0, 10, false);
  b.color(kPropIron);
  for (float y : {0.62f, 0.82f}) b.tube({0, y, 0}, {0, y + 0.08f, 0}, 0.094f, 0.094f, 10, false);
}

}  // namespace sp::runtime::props
