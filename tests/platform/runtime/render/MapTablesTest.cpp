// The maps as built from their tables: a broken entry stops the load with the
// file, line and field; the areas the levels are laid on stay drivable at
// the level docs/maps.md gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/render/CityMapBuilder.h"

namespace sp::runtime {
namespace {

constexpr const char* kHeader = "id kind x y z yaw length width height\n";

struct BadEntry {
  const char* line;
  const char* field;
  const char* says;
};

TEST(MapTables, ABrokenEntryNamesTheFileLineAndField) {
  const BadEntry cases[] = {
      {"r1 road 0 0 0 0 -5 11 0", "length", "above 0"},
      {"r1 road 0 0 0 0 50 0 0", "width", "above 0"},
      {"x1 lake 0 0 0 0 50 11 0", "kind", "expected one of"},
      {"x1 ramp 0 0 0 0 18 8 12", "height", "0.5"},
      {"x1 quay 0 0 0 0 100 100 0", "height", "0.5"},
      {"x1 containers 0 0 0 0 100 100 40", "height", "16"},
      {"x1 dunes 0 0 0 45 100 100 10", "yaw", "square to the map"},
      {"x1 water 0 3 0 0 100 100 0", "y", "map's level"},
      {"x1 apron 0 99 0 0 100 100 0", "y", "-20"},
      {"x1 road zero 0 0 0 50 11 0", "x", ""},
  };
  for (const BadEntry& c : cases) {
    std::string text =
        std::string("# a comment\n") + kHeader + "g ground 0 0 0 0 100 100 0\n" + c.line + "\n";
    try {
      CityMapBuilder::build(DataTable::parse(text, "bad-map.table"));
      ADD_FAILURE() << "no error for: " << c.line;
    } catch (const DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("bad-map.table:4"), std::string::npos) << what;
      EXPECT_NE(what.find(std::string("field '") + c.field + "'"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST(MapTables, ATakenIdIsRefused) {
  std::string text = std::string(kHeader) + "a road 0 0 0 0 50 11 0\na road 0 0 20 0 50 11 0\n";
  EXPECT_THROW(CityMapBuilder::build(DataTable::parse(text, "twice.table")), DataError);
}

TEST(MapTables, ABrokenLookNamesItsFieldAndAMissingMapItsName) {
  auto path = std::filesystem::temp_directory_path() / "skidpad-looks.table";
  std::ofstream(path) << "map sunazimuth sunelevation sunr sung sunb zenithr zenithg zenithb "
                         "horizonr horizong horizonb groundr groundg groundb haze\n"
                         "city 215 95 1.5 1.4 1.2 0.1 0.2 0.6 0.5 0.6 0.8 0.2 0.2 0.2 1\n";
  try {
    MapLook::load(path.string(), "city");
    ADD_FAILURE() << "a sun above 85 degrees was taken";
  } catch (const DataError& e) {
    EXPECT_NE(
        std::string(e.what()).find("skidpad-looks.table:2: entry 'city', field 'sunelevation'"),
        std::string::npos)
        << e.what();
  }
  EXPECT_THROW(MapLook::load(path.string(), "moon"), DataError);
  std::filesystem::remove(path);
  // The shipped looks all load.
  for (const char* map : {"city", "waterfront", "arena"})
    EXPECT_NO_THROW(MapLook::load(std::string(SKIDPAD_DATA_DIR) + "/map-looks.table", map));
}

CityMap load(const char* table) {
  return CityMapBuilder::load(std::string(SKIDPAD_DATA_DIR) + "/" + table);
}

struct Level {
  float x, z, y;
};

// The surface under a point, as the physics meets it.
void expectGroundAt(const CityMap& map, const Level& at, const char* what) {
  std::optional<float> y = map.collision->heightBelow(at.x, at.z);
  ASSERT_TRUE(y.has_value()) << what << " has nothing solid at " << at.x << ", " << at.z;
  EXPECT_NEAR(*y, at.y, 0.03f) << what << " at " << at.x << ", " << at.z;
}

TEST(MapTables, TheSeaportsApronsPiersAndSeaAreWhereTheLevelsExpectThem) {
  CityMap port = load("waterfront-map.table");
  // Free roaming starts in the middle of the central apron, which is the
  // old quay's centre; the drift levels stand on the aprons and the pier.
  for (Level at : {Level{0, 0, 1}, Level{20, 60, 1}, Level{-160, 250, 1}, Level{20, 385, 1},
                   Level{320, -45, 1}, Level{320, -440, 0.98f}, Level{-440, -600, 0.98f}})
    expectGroundAt(port, at, "an apron or pier");
  // Off the quayside and between the piers: open water, nothing to stand on.
  for (Level at : {Level{5, -210, 0}, Level{0, -400, 0}, Level{-600, 0, 0}})
    EXPECT_FALSE(port.collision->heightBelow(at.x, at.z).has_value()) << at.x << ", " << at.z;
  ASSERT_NE(port.road("r-h0-1"), nullptr);
  EXPECT_NEAR(port.road("r-h0-1")->start.y, 1.0f, 1e-4f);
}

TEST(MapTables, TheDesertIsLevelOnItsPadsAndRisesPastTheFence) {
  CityMap desert = load("arena-map.table");
  for (Level at : {Level{0, 0, 0}, Level{150, 130, 0}, Level{310, -290, 0}, Level{310, 300, 0},
                   Level{-310, -150, 0}, Level{-200, 0, 0}})
    expectGroundAt(desert, at, "a pad or road");
  // Between the roads the sand lifts a little; past the fence it closes the map in.
  std::optional<float> inside = desert.collision->heightBelow(-310, -300);
  std::optional<float> outside = desert.collision->heightBelow(640, 100);
  ASSERT_TRUE(inside && outside);
  EXPECT_GT(*inside, 0.5f);
  EXPECT_GT(*outside, 15.0f);
  // A cactus stands its foot a little into the sand as drawn, wherever the
  // grid is coarse: none floats over a hollow or sinks into a crest.
  int cacti = 0;
  for (const PropPlace& p : desert.props) {
    if (p.kind != PropKind::Cactus) continue;
    ++cacti;
    std::optional<float> sand =
        desert.collision->heightBelow(p.position.x, p.position.z, p.position.y + 0.5f);
    ASSERT_TRUE(sand.has_value()) << p.position.x << ", " << p.position.z;
    EXPECT_NEAR(*sand - p.position.y, 0.1f, 0.02f) << p.position.x << ", " << p.position.z;
  }
  EXPECT_GT(cacti, 100);
}

// Whether a triangle of the map's sand or grass is drawn over the point.
bool groundDrawnAt(const CityMap& map, float x, float z) {
  const auto& v = map.mesh.vertices;
  const auto& ix = map.mesh.indices;
  for (size_t t = 0; t + 2 < ix.size(); t += 3) {
    const Vertex &a = v[ix[t]], &b = v[ix[t + 1]], &c = v[ix[t + 2]];
    if (a.surface != Surface::Grass) continue;
    auto side = [&](const Vertex& p, const Vertex& q) {
      return (q.position.x - p.position.x) * (z - p.position.z) -
             (q.position.z - p.position.z) * (x - p.position.x);
    };
    float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
  }
  return false;
}

TEST(MapTables, TheLevelSandIsDrawnWhereNothingPavedHidesIt) {
  // A road along X with a paved square half a metre off its north edge.
  std::string text = std::string(kHeader) +
                     "sand dunes 0 0 0 0 400 400 20\n"
                     "r road 0 0 0 90 200 11 0\n"
                     "sq plaza 0 0 56 0 100 100 0\n";
  CityMap map = CityMapBuilder::build(DataTable::parse(text, "sand.table"));
  struct Case {
    const char* what;
    float x, z;
    bool drawn;
  };
  const Case cases[] = {
      {"under the road", 10, 0, false},
      {"under the square", 0, 56, false},
      {"in the half metre between road and square", 10, 5.75f, true},
      {"beside the road's other edge", 10, -6.5f, true},
      {"past the road's end", 103, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(groundDrawnAt(map, c.x, c.z), c.drawn) << c.what;
    if (!c.drawn) {
      EXPECT_TRUE(map.collision->heightBelow(c.x, c.z, -0.01f).has_value())
          << "the sand stays solid " << c.what;
    }
  }
}

TEST(MapTables, TheGrassIsDrawnWhereNothingPavedHidesIt) {
  // A road whose edges run through the middle of the grass's tiles, not along them.
  std::string text = std::string(kHeader) +
                     "g ground 0 0 0 0 400 400 0\n"
                     "r road 0 0 0 90 200 11 0\n";
  CityMap map = CityMapBuilder::build(DataTable::parse(text, "grass.table"));
  struct Case {
    const char* what;
    float x, z;
    bool drawn;
  };
  const Case cases[] = {
      {"under the road's middle", 10, 0, false},
      {"under the road, two metres in from its edge", 10, 3.5f, false},
      {"a metre off the road's edge", 10, 6.5f, true},
      {"off the other edge", 10, -6.5f, true},
      {"past the road's end", 103, 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(groundDrawnAt(map, c.x, c.z), c.drawn) << c.what;
}

TEST(MapTables, EveryCityBayLiesOnOpenTarmac) {
  CityMap city = load("city-map.table");
  int lots = 0, kerbside = 0;
  for (const ParkingBay& bay : city.bays) {
    (bay.id.starts_with("kerb") ? kerbside : lots)++;
    // Its corners too: a bay that cuts into a kerb or a building shows here.
    float c = std::cos(bay.yaw * 3.14159265f / 180), s = std::sin(bay.yaw * 3.14159265f / 180);
    for (float u : {-0.45f, 0.45f})
      for (float v : {-0.45f, 0.45f}) {
        float lx = u * bay.width, lz = v * bay.length;
        expectGroundAt(city, {bay.centre.x + lx * c + lz * s, bay.centre.z - lx * s + lz * c, 0},
                       bay.id.c_str());
      }
  }
  EXPECT_GE(lots, 300);
  EXPECT_GE(kerbside, 60);
}

// Each chunk's run of props is its own stretch of the map's list, inside the
// bounds the renderer culls it by, and each map has the props its pieces promise.
TEST(MapTables, EveryPropStandsInTheChunkThatDrawsIt) {
  struct Case {
    const char* table;
    std::vector<PropKind> kinds;
  };
  const Case cases[] = {
      {"city-map.table",
       {PropKind::Lamp, PropKind::Tree, PropKind::Bench, PropKind::Bin, PropKind::Hydrant,
        PropKind::Shelter}},
      {"waterfront-map.table",
       {PropKind::Bollard, PropKind::Mast, PropKind::Barrels, PropKind::Crates, PropKind::Tyres}},
      {"arena-map.table",
       {PropKind::Cone, PropKind::Rock, PropKind::Cactus, PropKind::Palm, PropKind::Barrels}},
  };
  for (const Case& c : cases) {
    CityMap map = load(c.table);
    size_t next = 0;
    for (const MapChunk& chunk : map.chunks) {
      ASSERT_EQ(chunk.firstProp, next) << c.table;
      next += chunk.propCount;
      ASSERT_LE(next, map.props.size()) << c.table;
      for (uint32_t i = chunk.firstProp; i < chunk.firstProp + chunk.propCount; ++i)
        EXPECT_TRUE(chunk.bounds.contains(map.props[i].position)) << c.table << " prop " << i;
    }
    EXPECT_EQ(next, map.props.size()) << c.table;
    for (PropKind kind : c.kinds)
      EXPECT_TRUE(std::any_of(map.props.begin(), map.props.end(),
                              [&](const PropPlace& p) { return p.kind == kind; }))
          << c.table << " has no props of kind " << static_cast<int>(kind);
  }
}

// What a car can run into is solid to the physics, and none of it stands on
// a road, a junction or in a bay, where the levels drive and park, or
// against a lamp post.
TEST(MapTables, SolidPropsStandClearOfRoadsBaysAndLamps) {
  for (const char* table : {"city-map.table", "waterfront-map.table", "arena-map.table"}) {
    CityMap map = load(table);
    std::vector<Vec3> lamps;
    for (const PropPlace& p : map.props)
      if (p.kind == PropKind::Lamp) lamps.push_back(p.position);
    int solid = 0;
    for (const PropPlace& p : map.props) {
      Vec3 half = MapProps::footprint(p.kind) * p.size;
      if (half.y == 0) continue;
      ++solid;
      std::string what = std::string(table) + " prop of kind " +
                         std::to_string(static_cast<int>(p.kind)) + " at " +
                         std::to_string(p.position.x) + ", " + std::to_string(p.position.z);
      std::optional<float> top = map.collision->heightBelow(p.position.x, p.position.z);
      ASSERT_TRUE(top.has_value()) << what;
      ASSERT_GT(*top, p.position.y + half.y) << what << " is not solid";
      float reach = std::max(half.x, half.z);
      for (const RoadSegment& r : map.roads) {
        Vec3 d = p.position - r.start;
        float along = dot(d, r.direction);
        float across = std::fabs(d.x * r.direction.z - d.z * r.direction.x);
        bool onIt = along > -r.width - reach && along < r.length + r.width + reach &&
                    across < r.width * 0.5f + reach;
        ASSERT_FALSE(onIt) << what << " stands on " << r.id << " or its junctions";
      }
      for (const ParkingBay& b : map.bays) {
        float a = b.yaw * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
        float dx = p.position.x - b.centre.x, dz = p.position.z - b.centre.z;
        float across = std::fabs(dx * c - dz * s), along = std::fabs(dx * s + dz * c);
        ASSERT_FALSE(across < b.width * 0.5f + reach && along < b.length * 0.5f + reach)
            << what << " stands in bay " << b.id;
      }
      for (Vec3 lamp : lamps)
        ASSERT_GT(std::hypot(lamp.x - p.position.x, lamp.z - p.position.z), reach + 0.3f)
            << what << " stands against a lamp post";
    }
    EXPECT_GT(solid, 100) << table;
  }
}

// Whether one of the chunk's always-drawn triangles of `shade` passes through `p`.
bool drawnThrough(const CityMap& map, const MapChunk& chunk, MapShade shade, Vec3 p) {
  const ShadeRun& run = chunk.runs[static_cast<size_t>(shade)];
  const auto& v = map.mesh.vertices;
  for (uint32_t t = run.firstIndex; t + 2 < run.firstIndex + run.baseIndexCount; t += 3) {
    Vec3 a = v[map.mesh.indices[t]].position, b = v[map.mesh.indices[t + 1]].position,
         c = v[map.mesh.indices[t + 2]].position;
    Vec3 n = cross(b - a, c - a);
    float area = n.length();
    if (area < 1e-6f || std::fabs(dot(p - a, n)) > 0.02f * area) continue;
    auto inside = [&](Vec3 from, Vec3 to) {
      return dot(cross(to - from, p - from), n) >= -1e-3f * area;
    };
    if (inside(a, b) && inside(b, c) && inside(c, a)) return true;
  }
  return false;
}

TEST(MapTables, EveryBoxThatHidesWhatIsBehindItIsDrawnWallForWall) {
  // The renderer leaves out what such a box hides: one with a side its chunk
  // does not draw would leave a hole in the picture.
  for (const char* table : {"city-map.table", "waterfront-map.table", "arena-map.table"}) {
    CityMap map = load(table);
    EXPECT_FALSE(map.solids.empty()) << table;
    for (const MapChunk& chunk : map.chunks)
      for (uint32_t i = chunk.firstSolid; i < chunk.firstSolid + chunk.solidCount; ++i) {
        const SolidBox& box = map.solids[i];
        for (size_t k = 0; k < 4; ++k) {
          Vec3 a = box.foot[k], b = box.foot[(k + 1) % 4];
          Vec3 middle = (a + b) * 0.5f + Vec3{0, (box.top - a.y) * 0.5f, 0};
          EXPECT_TRUE(drawnThrough(map, chunk, MapShade::Facade, middle) ||
                      drawnThrough(map, chunk, MapShade::Plain, middle))
              << table << ": no wall through " << middle.x << ", " << middle.y << ", " << middle.z;
        }
      }
  }
}

}  // namespace
}  // namespace sp::runtime
