// The city's street furniture (MapProps.h): lamps, trees, benches, bins,
// hydrants and bus shelters.
#include <initializer_list>
#include <iterator>

#include "platform/runtime/render/MapPropModels.h"

namespace sp::runtime::props {
namespace {

constexpr Color kDarkMetal{0.2f, 0.21f, 0.23f};
constexpr Color kLampLight{1.0f, 0.88f, 0.62f};
constexpr Color kBark{0.36f, 0.25f, 0.16f};
constexpr Color kLeaves{0.22f, 0.43f, 0.17f};
constexpr Color kBenchWood{0.55f, 0.36f, 0.2f};
constexpr Color kBinGreen{0.12f, 0.3f, 0.2f};
constexpr Color kHydrantRed{0.78f, 0.12f, 0.08f};
constexpr Color kShelterFrame{0.3f, 0.32f, 0.35f};
constexpr Color kShelterGlass{0.55f, 0.66f, 0.7f};
constexpr Color kShelterSign{0.95f, 0.9f, 0.6f};

}  // namespace

// A street lamp 7 m tall on a plinth, its arm curving out along +X to the head.
void lamp(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kDarkMetal);
  b.tube({0, 0, 0}, {0, 0.55f, 0}, 0.2f, 0.15f, 12);
  b.tube({0, 0.55f, 0}, {0, 6.7f, 0}, 0.1f, 0.07f, 12, false);
  const Vec3 arm[] = {
      {0, 6.6f, 0}, {0.12f, 7.0f, 0}, {0.5f, 7.25f, 0}, {1.1f, 7.32f, 0}, {1.8f, 7.26f, 0}};
  for (size_t i = 0; i + 1 < std::size(arm); ++i)
    b.tube(arm[i], arm[i + 1], 0.06f, 0.05f, 8, false);
  b.ball({1.8f, 7.2f, 0}, {0.42f, 0.13f, 0.24f}, 12, 4);
  b.surface(Surface::Emissive).color(kLampLight);
  b.box({1.8f, 7.09f, 0}, {0.3f, 0.02f, 0.16f}, MeshBuilder::kNoTop);
}

// A broadleaf tree 6.5 m tall at size 1: a trunk forking into a crown of
// four leafy masses in slightly different greens.
void tree(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kBark);
  b.tube({0, 0, 0}, {0, 2.7f, 0}, 0.2f, 0.13f, 8, false);
  b.tube({0, 2.2f, 0}, {0.7f, 3.4f, 0.25f}, 0.1f, 0.07f, 6, false);
  b.tube({0, 2.4f, 0}, {-0.6f, 3.5f, -0.35f}, 0.1f, 0.07f, 6, false);
  b.color(kLeaves);
  b.ball({0, 4.3f, 0}, {1.8f, 1.5f, 1.8f}, 9, 5);
  b.color(shaded(kLeaves, 0.88f));
  b.ball({0.85f, 3.8f, 0.45f}, {1.15f, 0.95f, 1.1f}, 7, 4);
  b.color(shaded(kLeaves, 1.1f));
  b.ball({-0.8f, 4.0f, -0.55f}, {1.2f, 1.0f, 1.15f}, 7, 4);
  b.color(shaded(kLeaves, 1.22f));
  b.ball({0.15f, 5.4f, -0.1f}, {1.1f, 0.9f, 1.1f}, 7, 4);
}

// A park bench 1.8 m long, its seat facing +X: wooden slats on two cast frames.
void bench(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kDarkMetal);
  for (float z : {-0.75f, 0.75f}) {
    b.box({0.18f, 0.22f, z}, {0.03f, 0.22f, 0.03f}, MeshBuilder::kNoBottom);
    b.box({-0.2f, 0.45f, z}, {0.03f, 0.45f, 0.03f}, MeshBuilder::kNoBottom);
    b.box({0, 0.42f, z}, {0.24f, 0.02f, 0.03f});
    b.box({0.02f, 0.62f, z}, {0.2f, 0.02f, 0.025f});
  }
  b.color(kBenchWood);
  for (float x : {-0.14f, 0.0f, 0.14f}) b.box({x, 0.46f, 0}, {0.055f, 0.02f, 0.9f});
  for (float y : {0.66f, 0.8f}) b.box({-0.22f, y, 0}, {0.02f, 0.05f, 0.9f});
}

// A litter bin 0.9 m tall with a domed lid.
void bin(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kBinGreen);
  b.tube({0, 0, 0}, {0, 0.82f, 0}, 0.25f, 0.27f, 12, false);
  b.tube({0, 0.82f, 0}, {0, 0.88f, 0}, 0.3f, 0.3f, 12, false);
  b.color(shaded(kBinGreen, 1.3f));
  b.ball({0, 0.88f, 0}, {0.3f, 0.09f, 0.3f}, 12, 4);
}

// A fire hydrant 0.75 m tall, its outlets to the sides and the front (+X).
void hydrant(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kHydrantRed);
  b.tube({0, 0, 0}, {0, 0.1f, 0}, 0.17f, 0.15f, 8, false);
  b.tube({0, 0.1f, 0}, {0, 0.55f, 0}, 0.11f, 0.1f, 8, false);
  b.tube({0, 0.55f, 0}, {0, 0.6f, 0}, 0.14f, 0.14f, 8, false);
  b.ball({0, 0.6f, 0}, {0.12f, 0.12f, 0.12f}, 8, 4);
  for (Vec3 out : {Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{1, 0, 0}}) {
    Vec3 from = Vec3{0, 0.4f, 0} + out * 0.08f;
    b.tube(from, from + out * 0.12f, 0.05f, 0.05f, 6);
  }
}

// A bus shelter 3.6 m long, open to +X: a frame, a roof, glass at the back
// and the ends, a bench inside and the timetable's lit sign at one end.
void shelter(MeshBuilder& b) {
  b.surface(Surface::Plain).color(kShelterFrame);
  for (float x : {-0.65f, 0.65f})
    for (float z : {-1.75f, 1.75f})
      b.box({x, 1.2f, z}, {0.04f, 1.2f, 0.04f}, MeshBuilder::kNoBottom);
  b.box({0, 2.45f, 0}, {0.85f, 0.05f, 1.9f});
  b.box({-0.3f, 0.45f, 0}, {0.18f, 0.03f, 1.5f});
  b.color(kShelterGlass);
  b.box({-0.65f, 1.3f, 0}, {0.015f, 1.0f, 1.7f}, MeshBuilder::kNoBottom);
  for (float z : {-1.75f, 1.75f})
    b.box({-0.1f, 1.3f, z}, {0.5f, 1.0f, 0.015f}, MeshBuilder::kNoBottom);
  b.surface(Surface::Emissive).color(kShelterSign);
  b.box({0.2f, 1.5f, 1.73f}, {0.3f, 0.6f, 0.03f});
}

}  // namespace sp::runtime::props
