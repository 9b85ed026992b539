// Which of a chunk's wall pieces a view draws: an eye at the origin looking
// along +Z past a building 20 m ahead, its walls in pieces of two triangles.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/runtime/render/WallPieces.h"

namespace sp::runtime {
namespace {

// A wall facing the eye at depth z, from x0 to x1 and from the ground to `top`.
void addWall(CityMap& map, float x0, float x1, float z, float top) {
  auto first = static_cast<uint32_t>(map.mesh.vertices.size());
  for (Vec3 p : {Vec3{x0, 0, z}, Vec3{x0, top, z}, Vec3{x1, top, z}, Vec3{x1, 0, z}}) {
    Vertex v;
    v.position = p;
    v.surface = Surface::Facade;
    map.mesh.vertices.push_back(v);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) map.mesh.indices.push_back(first + i);
}

struct Fixture {
  CityMap map;
  ScreenCover cover;
  WallPieces walls;

  // The walls in one chunk's facade run, after an index of another shade.
  explicit Fixture(const std::vector<std::pair<float, float>>& wallsAt) {
    map.mesh.indices = {0, 0, 0};
    map.mesh.vertices.resize(1);
    MapChunk chunk;
    ShadeRun& run = chunk.runs[static_cast<size_t>(MapShade::Facade)];
    run.firstIndex = 3;
    for (auto [x, z] : wallsAt) addWall(map, x, x + 4, z, 6);
    run.baseIndexCount = static_cast<uint32_t>(map.mesh.indices.size()) - 3;
    map.chunks = {MapChunk{}, chunk};
    walls.build(map);
    cover.begin(Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 500) * Mat4::lookAt({0, 0, 0}, {0, 0, 1}),
                {0, 0, 0}, 0.3f, 720);
    SolidBox building{{Vec3{-10, -2, 20}, Vec3{10, -2, 20}, Vec3{10, -2, 22}, Vec3{-10, -2, 22}},
                      10};
    cover.add(building);
  }

  // The runs handed on, and the triangles left out.
  std::pair<std::vector<std::pair<uint32_t, uint32_t>>, int> shown(size_t chunk) {
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    int hidden = walls.shown(chunk, cover, [&](uint32_t first, uint32_t count) {
      runs.push_back({first, count});
    });
    return {runs, hidden};
  }
};

TEST(WallPieces, LeavesOutThePiecesBehindNearerBuildingsAndMergesTheRest) {
  struct Case {
    std::vector<std::pair<float, float>> walls;  // each wall's left end and depth
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    int hidden;
  };
  const Case cases[] = {
      // Behind, in front, behind: the one in front alone, four triangles left out.
      {{{-2, 40}, {-2, 10}, {0, 60}}, {{9, 6}}, 4},
      // Two in front, one behind between them: two runs.
      {{{-2, 10}, {0, 50}, {2, 12}}, {{3, 6}, {15, 6}}, 2},
      // All in sight: one run; a piece reaching past the building's end is in sight.
      {{{-2, 10}, {20, 40}}, {{3, 12}}, 0},
  };
  for (const Case& c : cases) {
    Fixture f(c.walls);
    auto [runs, hidden] = f.shown(1);
    EXPECT_EQ(runs, c.runs) << c.walls.size() << " walls, the first at z " << c.walls[0].second;
    EXPECT_EQ(hidden, c.hidden);
  }
}

TEST(WallPieces, AChunkWithoutWallsOrPastTheMapHandsOnNothing) {
  Fixture f({{-2, 10}});
  for (size_t chunk : {size_t{0}, size_t{2}, size_t{99}}) {
    auto [runs, hidden] = f.shown(chunk);
    EXPECT_TRUE(runs.empty()) << chunk;
    EXPECT_EQ(hidden, 0) << chunk;
  }
}

}  // namespace
}  // namespace sp::runtime
