/*
 * Turns the table of city pieces into the finished map in three passes. The rows are first read
 * and checked into entries, so nothing is built from a bad table. Each entry then adds its
 * triangles, props and solid boxes to the grid cell its centre falls in, while its collision goes
 * into one list for the whole map; ground, dunes and water are cut into tiles first. Last, the
 * cells are merged into one vertex and index list sorted by shade and then by chunk, so no index
 * is written until every cell is finished.
 */
#include "platform/runtime/render/CityMapBuilder.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "platform/runtime/render/CityPieces.h"
#include "platform/runtime/render/DuneField.h"
#include "platform/runtime/render/GroundCover.h"

namespace sp::runtime {
namespace {

struct KindName {
  const char* name;
  PieceKind kind;
};
constexpr KindName kKinds[] = {{"ground", PieceKind::Ground},
                               {"road", PieceKind::Road},
                               {"junction", PieceKind::Junction},
                               {"block", PieceKind::Block},
                               {"pavement", PieceKind::Pavement},
                               {"plaza", PieceKind::Plaza},
                               {"parking", PieceKind::Parking},
                               {"ramp", PieceKind::Ramp},
                               {"wall", PieceKind::Wall},
                               {"water", PieceKind::Water},
                               {"kerbside", PieceKind::Kerbside},
                               {"apron", PieceKind::Apron},
                               {"quay", PieceKind::Quay},
                               {"warehouse", PieceKind::Warehouse},
                               {"containers", PieceKind::Containers},
                               {"crane", PieceKind::Crane},
                               {"lighthouse", PieceKind::Lighthouse},
                               {"fence", PieceKind::Fence},
                               {"tyrewall", PieceKind::TyreWall},
                               {"stand", PieceKind::Stand},
                               {"arena", PieceKind::Arena},
                               {"dunes", PieceKind::Dunes},
                               {"adobe", PieceKind::Adobe},
                               {"yard", PieceKind::Yard},
                               {"anchor", PieceKind::Anchor}};

// The height a kind needs, lowest and highest; kinds not listed take none.
struct HeightRange {
  PieceKind kind;
  float lo, hi;
};
constexpr HeightRange kHeights[] = {
    {PieceKind::Ramp, 0.5f, 10.0f},       {PieceKind::Block, 4.0f, 300.0f},
    {PieceKind::Wall, 0.2f, 30.0f},       {PieceKind::Plaza, 0.0f, 10.0f},
    {PieceKind::Quay, 0.5f, 10.0f},       {PieceKind::Warehouse, 4.0f, 40.0f},
    {PieceKind::Containers, 2.6f, 16.0f}, {PieceKind::Crane, 10.0f, 90.0f},
    {PieceKind::Lighthouse, 8.0f, 60.0f}, {PieceKind::Fence, 0.5f, 6.0f},
    {PieceKind::TyreWall, 0.4f, 3.0f},    {PieceKind::Stand, 2.0f, 30.0f},
    {PieceKind::Dunes, 0.0f, 60.0f},      {PieceKind::Adobe, 3.0f, 20.0f}};

// Terrain is cut along the map's axes from its centre and size alone, so readEntries holds these
// kinds to yaw 0 and y 0.
bool isTerrain(PieceKind k) {
  return k == PieceKind::Ground || k == PieceKind::Water || k == PieceKind::Dunes;
}

PieceKind parseKind(const DataTable& t, size_t row) {
  const std::string& word = t.getString(row, "kind");
  std::string all;
  for (const KindName& k : kKinds) {
    if (word == k.name) return k.kind;
    all += all.empty() ? k.name : std::string(", ") + k.name;
  }
  throw t.error(row, "kind", "expected one of " + all + ", got '" + word + "'");
}

// Both bounds are allowed: a ramp of exactly 0.5 or 10 m passes.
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
    // emplace refuses an id that is already present, so a repeat stops the load at the later row;
    // lookups and bay ids rely on ids being unique.
    if (!seen.emplace(e.id, r).second)
      throw t.error(r, "id", "the id '" + e.id + "' is taken by an earlier entry");
    e.kind = parseKind(t, r);
    // The level a piece stands on: 0 on the ground, a quay's top for what is laid on it.
    float y = t.hasColumn("y") ? checkedRange(t, r, "y", -20.0f, 50.0f) : 0.0f;
    e.centre = {t.getFloat(r, "x"), y, t.getFloat(r, "z")};
    e.yaw = t.getFloat(r, "yaw");
    // An anchor is a point: its length, width and height are not read, so it leaves before the
    // size checks that would turn its zeros away.
    if (e.kind == PieceKind::Anchor) {
      entries.push_back(e);
      continue;
    }
    if (isTerrain(e.kind) && e.yaw != 0)
      throw t.error(r, "yaw", "the ground, the sand and the water lie square to the map: yaw 0");
    if (isTerrain(e.kind) && y != 0)
      throw t.error(r, "y", "the ground, the sand and the water lie at the map's level: y 0");
    e.length = positive(t, r, "length");
    e.width = positive(t, r, "width");
    // A kind without a line in kHeights never has its height column read. For a plaza or a quay
    // the centre then rises to the top face: height 3 at y 0 gives a centre at 3.
    for (const HeightRange& h : kHeights)
      if (h.kind == e.kind) e.height = checkedRange(t, r, "height", h.lo, h.hi);
    // A raised plaza or a quay: everything on it stands on its top.
    if (e.kind == PieceKind::Plaza || e.kind == PieceKind::Quay) e.centre.y += e.height;
    entries.push_back(e);
  }
  return entries;
}

// Whether a point lies on a junction's footprint.
bool onJunction(const std::vector<const MapEntry*>& junctions, Vec3 p) {
  for (const MapEntry* j : junctions) {
    // The point is turned into the junction's own frame, so a yawed junction tests as a plain
    // rectangle. Height is ignored, and a point right on the edge counts.
    Vec3 local = j->rotation().inverse() * (p - j->centre);
    if (std::fabs(local.x) <= j->width * 0.5f && std::fabs(local.z) <= j->length * 0.5f)
      return true;
  }
  return false;
}

// CityPieces::onAnother knows a piece's own footprint by exact equality with these same half
// sizes, so the two must stay in step.
Footprint footprintOf(const MapEntry& e) {
  return {e.centre.x, e.centre.z, e.width * 0.5f, e.length * 0.5f, e.yaw};
}

// Kinds whose top hides the ground under their whole footprint.
bool paves(PieceKind k) {
  // A kind listed here removes the grass beneath it, so its drawn top has to fill its whole length
  // and width or a hole shows.
  switch (k) {
    case PieceKind::Road:
    case PieceKind::Junction:
    case PieceKind::Block:
    case PieceKind::Adobe:
    case PieceKind::Pavement:
    case PieceKind::Plaza:
    case PieceKind::Parking:
    case PieceKind::Kerbside:
    case PieceKind::Apron:
    case PieceKind::Quay:
    case PieceKind::Arena:
      return true;
    default:
      return false;
  }
}

// A ground or water entry cut along a grid of squares `s` metres a side.
std::vector<MapEntry> groundTiles(const MapEntry& g, float s = CityMapBuilder::kChunkSize) {
  std::vector<MapEntry> tiles;
  float x0 = g.centre.x - g.width * 0.5f, x1 = g.centre.x + g.width * 0.5f;
  float z0 = g.centre.z - g.length * 0.5f, z1 = g.centre.z + g.length * 0.5f;
  // Cells start on multiples of s in map space rather than at the entry's edge, so a tile never
  // straddles a grid line. Ground 300 m wide round x = 0, cut at 120 m, gives tiles from -150 to
  // -120, -120 to 0, 0 to 120 and 120 to 150.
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

// The smallest square of grass a tile is cut down to along the paving's edges.
constexpr float kFinestGrass = CityMapBuilder::kChunkSize / 64;

// The squares of a ground tile that its paving leaves open. A tile the paving
// covers in part is cut in quarters, down to kFinestGrass a side: the grass
// under a road's edge or a block's corner lies hidden a little below them, and
// a software rasteriser fills every pixel of it it cannot see (along the
// city's edge roads, a whole half of the screen).
void openSquares(const GroundCover& paved, const MapEntry& tile, std::vector<MapEntry>& open) {
  float hx = tile.width * 0.5f, hz = tile.length * 0.5f;
  float x0 = tile.centre.x - hx, x1 = tile.centre.x + hx;
  float z0 = tile.centre.z - hz, z1 = tile.centre.z + hz;
  if (paved.covers(x0, z0, x1, z1)) return;
  // A square that no paving touches is kept whole, and so is one at the finest size even if paving
  // covers part of it, so no grass is lost at an edge. A 15 m tile is cut at most three times: to
  // 7.5, 3.75, then 1.875 m.
  if (std::max(tile.width, tile.length) <= kFinestGrass || !paved.touches(x0, z0, x1, z1)) {
    open.push_back(tile);
    return;
  }
  for (float qx : {-0.5f, 0.5f})
    for (float qz : {-0.5f, 0.5f}) {
      MapEntry quarter = tile;
      quarter.width = hx;
      quarter.length = hz;
      quarter.centre.x += qx * hx;
      quarter.centre.z += qz * hz;
      openSquares(paved, quarter, open);
    }
}

// A chunk's triangles by shade, as indices into the map's vertex list.
using ShadeIndices = std::array<std::vector<uint32_t>, kMapShades>;
// Kept between the two merge loops: the vertices are placed already, but the triangles wait here
// until all chunks are known and can be sorted by shade.
struct BuiltChunk {
  MapChunk chunk;
  ShadeIndices base, detail, ledges;
};

// Moves `part` into the map: its vertices onto the map's list, its triangles
// into `byShade`.
void append(CityMap& city, const Mesh& part, Bounds& bounds, ShadeIndices& byShade) {
  // The part's indices count from its own first vertex, so they shift by the number of vertices
  // already in the map.
  auto first = static_cast<uint32_t>(city.mesh.vertices.size());
  city.mesh.vertices.insert(city.mesh.vertices.end(), part.vertices.begin(), part.vertices.end());
  for (const Vertex& v : part.vertices) bounds.add(v.position);
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    // A triangle's shade comes from its first corner, so the three corners are taken to share one
    // surface.
    auto shade = static_cast<size_t>(shadeOf(part.vertices[part.indices[t]].surface));
    for (size_t k = 0; k < 3; ++k) byShade[shade].push_back(first + part.indices[t + k]);
  }
}

// Appends a run of indices to the map's list; how many.
uint32_t appendRun(CityMap& city, const std::vector<uint32_t>& run) {
  city.mesh.indices.insert(city.mesh.indices.end(), run.begin(), run.end());
  return static_cast<uint32_t>(run.size());
}

}  // namespace

CityMap CityMapBuilder::load(const std::string& path) { return build(DataTable::load(path)); }

CityMap CityMapBuilder::build(const DataTable& table) {
  std::vector<MapEntry> entries = readEntries(table);
  std::vector<const MapEntry*> junctions;
  for (const MapEntry& e : entries)
    if (e.kind == PieceKind::Junction) junctions.push_back(&e);

  // The sand lies flat under everything that stands on it.
  std::vector<Footprint> flats;
  for (const MapEntry& e : entries)
    if (!isTerrain(e.kind) && e.kind != PieceKind::Anchor) flats.push_back(footprintOf(e));

  std::vector<Footprint> pavedFootprints;
  // Checked after a raised piece's centre has moved to its top. A piece below the map's level does
  // not hide the grass.
  for (const MapEntry& e : entries)
    if (paves(e.kind) && e.centre.y >= 0) pavedFootprints.push_back(footprintOf(e));
  const GroundCover paved(pavedFootprints);

  CityMap city;
  // The map holds the list as const; this second pointer lets the pieces go on filling the same
  // list.
  auto collision = std::make_shared<CollisionMesh>();
  city.collision = collision;
  // Ordered by cell, x first and then z, which sets the order of chunks in the index list.
  // References into a std::map survive later insertions, so cellOf may hand them out.
  std::map<std::pair<int, int>, ChunkParts> cells;
  auto cellOf = [&](Vec3 p) -> ChunkParts& {
    return cells[{static_cast<int>(std::floor(p.x / kChunkSize)),
                  static_cast<int>(std::floor(p.z / kChunkSize))}];
  };
  for (const MapEntry& e : entries) {
    // The middles of the two ends, at local -Z and +Z. Cases that draw their own geometry
    // continue; those that break go on to the shared build at the bottom.
    Vec3 start = e.toWorld({0, 0, -e.length * 0.5f}), end = e.toWorld({0, 0, e.length * 0.5f});
    switch (e.kind) {
      case PieceKind::Anchor:
        city.anchors.push_back({e.id, e.centre, e.yaw});
        continue;
      case PieceKind::Dunes: {
        DuneField sand(e.height, flats);
        for (const MapEntry& tile : groundTiles(e)) {
          ChunkParts& c = cellOf(tile.centre);
          CityPieces(tile, c, *collision, {&sand, &flats, &paved}).build();
        }
        continue;
      }
      case PieceKind::Parking:
      case PieceKind::Kerbside:
        // Bay yaws are added to the piece's and wrapped at 360: a lot at 90 with a row at 270
        // gives 720, which becomes 0.
        for (const BayPlace& b : CityPieces::bays(e))
          city.bays.push_back({e.id + "/" + std::to_string(b.row) + "/" + std::to_string(b.index),
                               e.toWorld(b.centre), std::fmod(e.yaw + b.yaw + 360.0f, 360.0f),
                               b.width, b.length});
        break;
      case PieceKind::Ground: {
        float hx = e.width * 0.5f, hz = e.length * 0.5f, y = -0.02f;
        // Collision takes the ground as one quad under everything, whatever paving is drawn over
        // it; only the drawn grass is cut up.
        collision->place(e.centre).quad({-hx, y, -hz}, {-hx, y, hz}, {hx, y, hz}, {hx, y, -hz});
        // Drawn only where nothing paved covers it, in tiles an eighth of a
        // chunk a side cut finer along the paving's edges, each square falling
        // whole into one chunk.
        std::vector<MapEntry> open;
        for (const MapEntry& tile : groundTiles(e, kChunkSize / 8)) openSquares(paved, tile, open);
        for (const MapEntry& square : open) {
          ChunkParts& c = cellOf(square.centre);
          CityPieces(square, c, *collision).build();
        }
        continue;
      }
      case PieceKind::Water: {
        for (const MapEntry& tile : groundTiles(e)) {
          ChunkParts& c = cellOf(tile.centre);
          CityPieces(tile, c, *collision).build();
        }
        continue;
      }
      case PieceKind::Road: {
        Vec3 dir = end - start;
        dir = dir * (1.0f / dir.length());
        city.roads.push_back({e.id, start, end, dir, e.width, e.length});
        ChunkParts& c = cellOf(e.centre);
        // Each end is probed 1 m past the road, since a road that stops at a junction's edge only
        // just touches its footprint. The answers tell the piece where to paint crossings.
        CityPieces(e, c, *collision)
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
    ChunkParts& c = cellOf(e.centre);
    CityPieces(e, c, *collision, {nullptr, &flats}).build();
  }

  // The map's lists are sized once and each chunk's builders freed as soon as
  // their vertices are in: a large map's vertices are held once, not three times.
  size_t vertices = 0, indices = 0;
  for (const auto& [cell, parts] : cells)
    for (const MeshBuilder* b : {&parts.base, &parts.detail, &parts.ledges}) {
      vertices += b->vertexCount();
      indices += b->indexCount();
    }
  city.mesh.vertices.reserve(vertices);
  city.mesh.indices.reserve(indices);
  std::vector<BuiltChunk> built;
  for (auto& [cell, parts] : cells) {
    Mesh base = parts.base.build(), detail = parts.detail.build(), ledges = parts.ledges.build();
    parts.base = parts.detail = parts.ledges = MeshBuilder{};
    // cellOf makes a cell as soon as it is asked for, so a cell can end up with nothing to draw.
    if (base.indices.empty() && detail.indices.empty() && parts.props.empty()) continue;
    BuiltChunk b;
    append(city, base, b.chunk.bounds, b.base);
    append(city, detail, b.chunk.bounds, b.detail);
    append(city, ledges, b.chunk.bounds, b.ledges);
    b.chunk.firstProp = static_cast<uint32_t>(city.props.size());
    b.chunk.propCount = static_cast<uint32_t>(parts.props.size());
    for (const PropPlace& p : parts.props) {
      // Props are not in the mesh, so the bounds grow by a cube round each one's radius; without
      // it a chunk could be skipped while a tree at its edge is in view.
      float r = MapProps::radius(p.kind) * p.size;
      b.chunk.bounds.add(p.position - Vec3{r, r, r});
      b.chunk.bounds.add(p.position + Vec3{r, r, r});
    }
    city.props.insert(city.props.end(), parts.props.begin(), parts.props.end());
    b.chunk.firstSolid = static_cast<uint32_t>(city.solids.size());
    b.chunk.solidCount = static_cast<uint32_t>(parts.solids.size());
    city.solids.insert(city.solids.end(), parts.solids.begin(), parts.solids.end());
    built.push_back(std::move(b));
  }
  // Shade is the outer loop so that one shade's triangles from all chunks lie together. Within a
  // chunk the base, detail and ledge runs must follow in this order: only the first index is
  // stored, and detail starts at firstIndex + baseIndexCount.
  for (size_t s = 0; s < kMapShades; ++s)
    for (BuiltChunk& b : built) {
      ShadeRun& run = b.chunk.runs[s];
      run.firstIndex = static_cast<uint32_t>(city.mesh.indices.size());
      run.baseIndexCount = appendRun(city, b.base[s]);
      run.detailIndexCount = appendRun(city, b.detail[s]);
      run.ledgeIndexCount = appendRun(city, b.ledges[s]);
    }
  for (const BuiltChunk& b : built) {
    city.bounds.add(b.chunk.bounds);
    city.chunks.push_back(b.chunk);
  }
  city.mesh.parts.push_back({"map", 0, static_cast<uint32_t>(city.mesh.indices.size()), -1});
  return city;
}

}  // namespace sp::runtime
