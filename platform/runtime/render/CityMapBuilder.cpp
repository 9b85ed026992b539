#include "platform/runtime/render/CityMapBuilder.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/runtime/render/CityPieces.h"

namespace sp::runtime {
namespace {

struct KindName {
  const char* name;
  PieceKind kind;
};
constexpr KindName kKinds[] = {{"ground", PieceKind::Ground},     {"road", PieceKind::Road},
                               {"junction", PieceKind::Junction}, {"block", PieceKind::Block},
                               {"pavement", PieceKind::Pavement}, {"plaza", PieceKind::Plaza},
                               {"parking", PieceKind::Parking},   {"ramp", PieceKind::Ramp},
                               {"wall", PieceKind::Wall},         {"water", PieceKind::Water},
                               {"anchor", PieceKind::Anchor}};

PieceKind parseKind(const DataTable& t, size_t row) {
  const std::string& word = t.getString(row, "kind");
  std::string all;
  for (const KindName& k : kKinds) {
    if (word == k.name) return k.kind;
    all += all.empty() ? k.name : std::string(", ") + k.name;
  }
  throw t.error(row, "kind", "expected one of " + all + ", got '" + word + "'");
}

float checkedRange(const DataTable& t, size_t row, const char* column, float lo, float hi) {
  float v = t.getFloat(row, column);
  if (v < lo || v > hi)
    throw t.error(row, column,
                  "expected " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                      t.getString(row, column));
  return v;
}

float positive(const DataTable& t, size_t row, const char* column) {
  float v = t.getFloat(row, column);
  if (v <= 0)
    throw t.error(row, column, "expected a size above 0, got " + t.getString(row, column));
  return v;
}

std::vector<MapEntry> readEntries(const DataTable& t) {
  std::vector<MapEntry> entries;
  std::map<std::string, size_t, std::less<>> seen;
  for (size_t r = 0; r < t.size(); ++r) {
    MapEntry e;
    e.id = t.getString(r, "id");
    if (!seen.emplace(e.id, r).second)
      throw t.error(r, "id", "the id '" + e.id + "' is taken by an earlier entry");
    e.kind = parseKind(t, r);
    e.centre = {t.getFloat(r, "x"), 0, t.getFloat(r, "z")};
    e.yaw = t.getFloat(r, "yaw");
    if (e.kind == PieceKind::Anchor) {
      entries.push_back(e);
      continue;
    }
    if ((e.kind == PieceKind::Ground || e.kind == PieceKind::Water) && e.yaw != 0)
      throw t.error(r, "yaw", "the ground and the water lie square to the map: yaw 0");
    e.length = positive(t, r, "length");
    e.width = positive(t, r, "width");
    if (e.kind == PieceKind::Ramp) e.height = checkedRange(t, r, "height", 0.5f, 10.0f);
    if (e.kind == PieceKind::Block) e.height = checkedRange(t, r, "height", 4.0f, 300.0f);
    if (e.kind == PieceKind::Wall) e.height = checkedRange(t, r, "height", 0.2f, 30.0f);
    if (e.kind == PieceKind::Plaza) {
      // A raised plaza is a quay: everything on it stands on its top.
      e.height = checkedRange(t, r, "height", 0.0f, 10.0f);
      e.centre.y = e.height;
    }
    entries.push_back(e);
  }
  return entries;
}

// Whether a point lies on a junction's footprint.
bool onJunction(const std::vector<const MapEntry*>& junctions, Vec3 p) {
  for (const MapEntry* j : junctions) {
    Vec3 local = j->rotation().inverse() * (p - j->centre);
    if (std::fabs(local.x) <= j->width * 0.5f && std::fabs(local.z) <= j->length * 0.5f)
      return true;
  }
  return false;
}

// A ground or water entry cut along the chunk grid.
std::vector<MapEntry> groundTiles(const MapEntry& g) {
  std::vector<MapEntry> tiles;
  const float s = CityMapBuilder::kChunkSize;
  float x0 = g.centre.x - g.width * 0.5f, x1 = g.centre.x + g.width * 0.5f;
  float z0 = g.centre.z - g.length * 0.5f, z1 = g.centre.z + g.length * 0.5f;
  for (float cx = std::floor(x0 / s) * s; cx < x1; cx += s)
    for (float cz = std::floor(z0 / s) * s; cz < z1; cz += s) {
      float ax = std::max(cx, x0), bx = std::min(cx + s, x1), az = std::max(cz, z0),
            bz = std::min(cz + s, z1);
      if (bx - ax < 0.01f || bz - az < 0.01f) continue;
      MapEntry t = g;
      t.centre = {(ax + bx) * 0.5f, 0, (az + bz) * 0.5f};
      t.width = bx - ax;
      t.length = bz - az;
      tiles.push_back(t);
    }
  return tiles;
}

struct ChunkBuilders {
  MeshBuilder base, detail;
};

void appendRun(CityMap& city, const Mesh& part, MapChunk& chunk) {
  auto first = static_cast<uint32_t>(city.mesh.vertices.size());
  city.mesh.vertices.insert(city.mesh.vertices.end(), part.vertices.begin(), part.vertices.end());
  for (uint32_t i : part.indices) city.mesh.indices.push_back(first + i);
  for (const Vertex& v : part.vertices) chunk.bounds.add(v.position);
}

}  // namespace

CityMap CityMapBuilder::load(const std::string& path) { return build(DataTable::load(path)); }

CityMap CityMapBuilder::build(const DataTable& table) {
  std::vector<MapEntry> entries = readEntries(table);
  std::vector<const MapEntry*> junctions;
  for (const MapEntry& e : entries)
    if (e.kind == PieceKind::Junction) junctions.push_back(&e);

  CityMap city;
  std::map<std::pair<int, int>, ChunkBuilders> cells;
  auto cellOf = [&](Vec3 p) -> ChunkBuilders& {
    return cells[{static_cast<int>(std::floor(p.x / kChunkSize)),
                  static_cast<int>(std::floor(p.z / kChunkSize))}];
  };
  for (const MapEntry& e : entries) {
    Vec3 start = e.toWorld({0, 0, -e.length * 0.5f}), end = e.toWorld({0, 0, e.length * 0.5f});
    switch (e.kind) {
      case PieceKind::Anchor:
        city.anchors.push_back({e.id, e.centre, e.yaw});
        continue;
      case PieceKind::Ground:
      case PieceKind::Water: {
        float hx = e.width * 0.5f, hz = e.length * 0.5f, y = -0.02f;
        if (e.kind == PieceKind::Ground)
          city.collision.place(e.centre).quad({-hx, y, -hz}, {-hx, y, hz}, {hx, y, hz},
                                              {hx, y, -hz});
        for (const MapEntry& tile : groundTiles(e)) {
          ChunkBuilders& c = cellOf(tile.centre);
          CityPieces(tile, c.base, c.detail, city.collision).build();
        }
        continue;
      }
      case PieceKind::Road: {
        Vec3 dir = end - start;
        dir = dir * (1.0f / dir.length());
        city.roads.push_back({e.id, start, end, dir, e.width, e.length});
        ChunkBuilders& c = cellOf(e.centre);
        CityPieces(e, c.base, c.detail, city.collision)
            .build(onJunction(junctions, start - dir), onJunction(junctions, end + dir));
        continue;
      }
      case PieceKind::Ramp:
        city.ramps.push_back({e.id, start, end + Vec3{0, e.height, 0}, e.rotation() * Vec3{0, 0, 1},
                              e.width, e.height});
        break;
      default:
        break;
    }
    ChunkBuilders& c = cellOf(e.centre);
    CityPieces(e, c.base, c.detail, city.collision).build();
  }

  for (auto& [cell, builders] : cells) {
    MapChunk chunk;
    chunk.firstIndex = static_cast<uint32_t>(city.mesh.indices.size());
    Mesh base = builders.base.build(), detail = builders.detail.build();
    appendRun(city, base, chunk);
    appendRun(city, detail, chunk);
    chunk.baseIndexCount = static_cast<uint32_t>(base.indices.size());
    chunk.detailIndexCount = static_cast<uint32_t>(detail.indices.size());
    if (chunk.baseIndexCount + chunk.detailIndexCount == 0) continue;
    city.bounds.add(chunk.bounds);
    city.chunks.push_back(chunk);
  }
  city.mesh.parts.push_back({"map", 0, static_cast<uint32_t>(city.mesh.indices.size()), -1});
  return city;
}

}  // namespace sp::runtime
