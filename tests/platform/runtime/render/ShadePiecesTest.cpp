// Which of a chunk's pieces a view draws: an eye at the origin looking along
// +Z past a building 20 m ahead (its foot 2 m below the eye), with walls
// facing the eye and squares of grass on its foot's level.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/runtime/render/ShadePieces.h"

namespace sp::runtime {
namespace {

using Runs = std::vector<std::pair<uint32_t, uint32_t>>;

// A rectangle of `surface` from corner a with sides to b and to d.
void addQuad(CityMap& map, Vec3 a, Vec3 b, Vec3 d, Surface surface) {
  auto first = static_cast<uint32_t>(map.mesh.vertices.size());
  for (Vec3 p : {a, b, b + d - a, d}) {
    Vertex v;
    v.position = p;
    v.surface = surface;
    map.mesh.vertices.push_back(v);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) map.mesh.indices.push_back(first + i);
}

struct Fixture {
  CityMap map;
  ScreenCover cover;
  ShadePieces pieces;

  // Chunk 1 holds the walls, each 4 m wide and 6 m high from its left end
  // and depth, then the grass, each patch from x0 to x1 and z0 to z1;
  // chunk 0 holds one degenerate triangle of
  // the walls' shade, so chunk 1's indices start at 3.
  Fixture(const std::vector<std::pair<float, float>>& walls,
          const std::vector<std::array<float, 4>>& ground) {
    map.mesh.indices = {0, 0, 0};
    map.mesh.vertices.resize(1);
    MapChunk first, chunk;
    first.runs[static_cast<size_t>(MapShade::Facade)].baseIndexCount = 3;
    ShadeRun& facade = chunk.runs[static_cast<size_t>(MapShade::Facade)];
    facade.firstIndex = 3;
    for (auto [x, z] : walls) addQuad(map, {x, -2, z}, {x, 4, z}, {x + 4, -2, z}, Surface::Facade);
    facade.baseIndexCount = static_cast<uint32_t>(map.mesh.indices.size()) - 3;
    ShadeRun& grass = chunk.runs[static_cast<size_t>(MapShade::Grass)];
    grass.firstIndex = static_cast<uint32_t>(map.mesh.indices.size());
    for (auto [x0, x1, z0, z1] : ground)
      addQuad(map, {x0, -2, z0}, {x1, -2, z0}, {x0, -2, z1}, Surface::Grass);
    grass.baseIndexCount = static_cast<uint32_t>(map.mesh.indices.size()) - grass.firstIndex;
    // A kerb in front of the building: its shade is drawn whole, never weighed.
    ShadeRun& plain = chunk.runs[static_cast<size_t>(MapShade::Plain)];
    plain.firstIndex = static_cast<uint32_t>(map.mesh.indices.size());
    addQuad(map, {-2, -2, 10}, {-2, -1.8f, 10}, {2, -2, 10}, Surface::Plain);
    plain.baseIndexCount = 6;
    map.chunks = {first, chunk};
    pieces.build(map);
    cover.begin(Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 500) * Mat4::lookAt({0, 0, 0}, {0, 0, 1}),
                {0, 0, 0}, 0.3f, 720);
    SolidBox building{{Vec3{-10, -2, 20}, Vec3{10, -2, 20}, Vec3{10, -2, 22}, Vec3{-10, -2, 22}},
                      10};
    cover.add(building);
  }

  // The runs handed on, and the triangles left out.
  std::pair<Runs, int> shown(size_t chunk, MapShade shade) {
    Runs runs;
    int hidden = pieces.shown(chunk, shade, cover, [&](uint32_t first, uint32_t count) {
      runs.push_back({first, count});
    });
    return {runs, hidden};
  }
};

TEST(ShadePieces, LeavesOutTheWallsBehindNearerBuildingsAndMergesTheRest) {
  struct Case {
    std::vector<std::pair<float, float>> walls;  // each wall's left end and depth
    Runs runs;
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
    Fixture f(c.walls, {});
    auto [runs, hidden] = f.shown(1, MapShade::Facade);
    EXPECT_EQ(runs, c.runs) << c.walls.size() << " walls, the first at z " << c.walls[0].second;
    EXPECT_EQ(hidden, c.hidden);
  }
}

TEST(ShadePieces, TheGrassIsLeftOutPieceByPieceWhereItLiesWhollyBehind) {
  struct Case {
    const char* what;
    std::vector<std::array<float, 4>> grass;  // x0, x1, z0, z1
    Runs runs;                                // from index 3: no walls
    int hidden;
  };
  const Case cases[] = {
      {"a patch behind the building", {{-2, 2, 40, 52}}, {}, 2},
      {"a patch in front of it", {{-2, 2, 5, 15}}, {{3, 6}}, 0},
      {"a patch behind it reaching past its end", {{-2, 30, 40, 44}}, {{3, 6}}, 0},
      // Within a piece's size of each other two patches are one piece, drawn
      // whole where any of it is in sight.
      {"one patch in front and one just behind",
       {{-2, 2, 17, 19}, {-2, 2, 22.5f, 23}},
       {{3, 12}},
       0},
      {"one patch in front and one further behind",
       {{-2, 2, 17, 19}, {-2, 2, 28, 32}},
       {{3, 6}},
       2},
      {"a patch behind and one wider than a piece past the building",
       {{-2, 2, 40, 44}, {-30, 30, 45, 46}},
       {{9, 6}},
       2},
  };
  for (const Case& c : cases) {
    Fixture f({}, c.grass);
    auto [runs, hidden] = f.shown(1, MapShade::Grass);
    EXPECT_EQ(runs, c.runs) << c.what;
    EXPECT_EQ(hidden, c.hidden) << c.what;
  }
}

TEST(ShadePieces, AShadeNotWeighedAChunkWithoutPiecesOrPastTheMapHandsOnNothing) {
  Fixture f({{-2, 10}}, {{-2, 2, 5, 15}});
  for (auto [chunk, shade] : {std::pair{size_t{0}, MapShade::Grass},
                              {size_t{1}, MapShade::Plain},
                              {size_t{1}, MapShade::Water},
                              {size_t{2}, MapShade::Facade},
                              {size_t{99}, MapShade::Grass}}) {
    auto [runs, hidden] = f.shown(chunk, shade);
    EXPECT_TRUE(runs.empty()) << chunk << " " << static_cast<int>(shade);
    EXPECT_EQ(hidden, 0) << chunk;
  }
  // Chunk 0's one degenerate triangle is in sight, as it was.
  EXPECT_EQ(f.shown(0, MapShade::Facade).first, (Runs{{0, 3}}));
}

}  // namespace
}  // namespace sp::runtime
