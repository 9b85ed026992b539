/*
 * Models one entry of the city table as triangles, props and collision. Construction points the
 * chunk's mesh builders and the map's collision list at the entry's place and yaw, after which
 * shapes are written in the piece's own frame, with its length along Z. build() then picks the
 * shape by kind. Small helpers draw and collide a face together, and random choices come from a
 * generator seeded by the entry's id, so the same table gives the same city. The builders are
 * shared between pieces, so one piece must be finished before the next is constructed.
 */
#include "platform/runtime/render/CityPieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/runtime/render/DuneField.h"
#include "platform/runtime/render/OpenCells.h"

namespace sp::runtime {
namespace {

constexpr Color kGrass{0.34f, 0.47f, 0.22f};
constexpr Color kSea{0.05f, 0.2f, 0.3f};
// How far below the water a quay's walls go, so no gap shows at the waterline.
constexpr float kQuayFooting = 2.0f;
constexpr Color kAsphalt{0.21f, 0.21f, 0.23f};
constexpr Color kLotAsphalt{0.25f, 0.25f, 0.27f};
constexpr Color kWhiteLine{0.92f, 0.92f, 0.88f};
constexpr Color kYellowLine{0.96f, 0.76f, 0.16f};
constexpr Color kPaving{0.63f, 0.61f, 0.58f};
constexpr Color kKerb{0.76f, 0.75f, 0.72f};
constexpr Color kPlazaStone{0.74f, 0.67f, 0.56f};
constexpr Color kPlazaRing{0.52f, 0.42f, 0.36f};
constexpr Color kFlatRoof{0.32f, 0.32f, 0.34f};
constexpr Color kParapet{0.55f, 0.54f, 0.52f};
constexpr Color kConcrete{0.68f, 0.67f, 0.64f};
constexpr Color kRampStripe{0.98f, 0.72f, 0.08f};
constexpr Color kRampDark{0.17f, 0.17f, 0.19f};

constexpr std::array<Color, 7> kFacades{{{0.80f, 0.72f, 0.60f},
                                         {0.66f, 0.36f, 0.27f},
                                         {0.76f, 0.77f, 0.79f},
                                         {0.90f, 0.88f, 0.83f},
                                         {0.84f, 0.67f, 0.46f},
                                         {0.58f, 0.62f, 0.66f},
                                         {0.72f, 0.52f, 0.42f}}};
constexpr std::array<Color, 5> kAdobeWalls{{{0.86f, 0.71f, 0.52f},
                                            {0.80f, 0.60f, 0.44f},
                                            {0.92f, 0.82f, 0.66f},
                                            {0.74f, 0.52f, 0.38f},
                                            {0.90f, 0.76f, 0.58f}}};
constexpr std::array<Color, 3> kGlassTowers{
    {{0.34f, 0.46f, 0.56f}, {0.30f, 0.50f, 0.52f}, {0.42f, 0.46f, 0.5f}}};

constexpr float kFloor = 3.2f;  // storey height; the facade shader draws windows on this grid
constexpr float kSidewalk = 3.5f;
constexpr float kLineWidth = 0.15f;

// FNV-1a over the id's characters. Zero becomes 1 because the generator in random() cannot leave
// zero: shifts and xors of 0 stay 0.
uint32_t hashId(const std::string& id) {
  uint32_t h = 2166136261u;
  for (char c : id) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h ? h : 1;
}

}  // namespace

CityPieces::CityPieces(const MapEntry& entry, ChunkParts& parts, CollisionMesh& collision,
                       Surroundings around)
    : e_(entry),
      base_(parts.base),
      detail_(parts.detail),
      ledges_(parts.ledges),
      props_(parts.props),
      solids_(parts.solids),
      collision_(collision),
      around_(around),
      seed_(hashId(entry.id)) {
  base_.place(e_.centre, e_.rotation());
  detail_.place(e_.centre, e_.rotation());
  ledges_.place(e_.centre, e_.rotation());
  collision_.place(e_.centre, e_.rotation());
}

bool CityPieces::onAnother(Vec3 local) const {
  if (!around_.others) return false;
  Vec3 p = e_.toWorld(local);
  for (const Footprint& f : *around_.others) {
    // Exact comparison works because footprintOf computes the same halves from the same entry. A
    // different piece with the very same centre and size is passed over as well.
    if (f.x == e_.centre.x && f.z == e_.centre.z && f.halfX == e_.width * 0.5f &&
        f.halfZ == e_.length * 0.5f)
      continue;  // this piece itself
    Vec3 q = Quat::axisAngle({0, 1, 0}, f.yaw).inverse() * Vec3{p.x - f.x, 0, p.z - f.z};
    if (std::fabs(q.x) <= f.halfX && std::fabs(q.z) <= f.halfZ) return true;
  }
  return false;
}

// A 32-bit xorshift step, scaled to 0 up to 0.9999 in steps of 0.0001. Each call moves the
// sequence on, so an added, removed or reordered call changes the later choices in the same piece.
float CityPieces::random() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ % 10000) / 10000.0f;
}

void CityPieces::build(bool crossingAtStart, bool crossingAtEnd) {
  switch (e_.kind) {
    case PieceKind::Ground:
      ground();
      break;
    case PieceKind::Road:
      road(crossingAtStart, crossingAtEnd);
      break;
    case PieceKind::Junction:
      junction();
      break;
    case PieceKind::Block:
      block(false);
      break;
    case PieceKind::Adobe:
      block(true);
      break;
    case PieceKind::Pavement:
      pavement(true);
      break;
    case PieceKind::Plaza:
      plaza();
      break;
    case PieceKind::Parking:
      parking();
      break;
    case PieceKind::Ramp:
      ramp();
      break;
    case PieceKind::Wall:
      wall();
      break;
    case PieceKind::Water:
      water();
      break;
    case PieceKind::Kerbside:
      kerbside();
      break;
    case PieceKind::Apron:
      apron();
      break;
    case PieceKind::Quay:
      quay();
      break;
    case PieceKind::Warehouse:
      warehouse();
      break;
    case PieceKind::Containers:
      containers();
      break;
    case PieceKind::Crane:
      crane();
      break;
    case PieceKind::Lighthouse:
      lighthouse();
      break;
    case PieceKind::Fence:
      fence();
      break;
    case PieceKind::TyreWall:
      tyreWall();
      break;
    case PieceKind::Stand:
      stand();
      break;
    case PieceKind::Arena:
      arena();
      break;
    case PieceKind::Dunes:
      dunes();
      break;
    case PieceKind::Yard:
      yard();
      break;
    case PieceKind::Anchor:
      break;
  }
}

void CityPieces::solid(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  base_.quad(a, b, c, d, outward);
  collide(a, b, c, d, outward);
}

// The drawn wall is cut into pieces at most 6 m wide and two storeys high; collision keeps it as
// one quad. a to b must be the upright side and a to d the level one.
void CityPieces::wall(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  constexpr float kPieceWidth = 6.0f, kPieceHeight = 2 * kFloor;
  inPieces(a, b, d, outward, kPieceHeight, kPieceWidth);
  collide(a, b, c, d, outward);
}

// The fourth corner follows from the other three, so the face must be a parallelogram. A wall 14 m
// wide and 16 m high gives ceil(14 / 6) = 3 across and ceil(16 / 6.4) = 3 up, nine quads.
void CityPieces::inPieces(Vec3 a, Vec3 b, Vec3 d, Vec3 outward, float alongB, float alongD) {
  auto count = [](Vec3 side, float most) {
    return std::max(1, static_cast<int>(std::ceil(side.length() / most)));
  };
  int across = count(d - a, alongD), up = count(b - a, alongB);
  // Corners come from whole-number fractions of the sides, so neighbouring pieces get identical
  // corners and no cracks open between them.
  auto at = [&](int i, int k) {
    return a + (d - a) * (static_cast<float>(i) / static_cast<float>(across)) +
           (b - a) * (static_cast<float>(k) / static_cast<float>(up));
  };
  for (int i = 0; i < across; ++i)
    for (int k = 0; k < up; ++k)
      base_.quad(at(i, k), at(i, k + 1), at(i + 1, k + 1), at(i + 1, k), outward);
}

// Puts the corners in the order whose normal agrees with outward. A road's (-hw, -hl), (hw, -hl),
// (hw, hl) give a normal pointing down; with outward up the product is negative, so b and d swap.
void CityPieces::collide(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  if (dot(cross(b - a, c - a), outward) >= 0)
    collision_.quad(a, b, c, d);
  else
    collision_.quad(a, d, c, b);
}

// Drawn only: the builder adds the collision for the whole ground entry. Lying 2 cm below road
// level keeps the grass from flickering through the paving laid over it.
void CityPieces::ground() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f, y = -0.02f;
  base_.part("map").surface(Surface::Grass).color(kGrass);
  base_.quad({-hx, y, -hz}, {hx, y, -hz}, {hx, y, hz}, {-hx, y, hz}, {0, 1, 0});
}

void CityPieces::water() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f, y = -1.2f;
  base_.part("map").surface(Surface::Water).color(kSea);
  base_.quad({-hx, y, -hz}, {hx, y, -hz}, {hx, y, hz}, {-hx, y, hz}, {0, 1, 0});
}

// Paint lies 12 mm above the surface so that the two do not fight for depth, and it adds no
// collision. It leaves base_ set to the plain surface and this colour, so a caller must set its
// own again before drawing more.
void CityPieces::marking(float x0, float x1, float z0, float z1, Color c) {
  constexpr float y = 0.012f;
  base_.surface(Surface::Plain).color(c);
  base_.quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, {0, 1, 0});
}

void CityPieces::road(bool crossingAtStart, bool crossingAtEnd) {
  float hw = e_.width * 0.5f, hl = e_.length * 0.5f;
  base_.part("map").surface(Surface::Asphalt).color(kAsphalt);
  solid({-hw, 0, -hl}, {hw, 0, -hl}, {hw, 0, hl}, {-hw, 0, hl}, {0, 1, 0});

  // Edge lines run the whole way; the centre dashes stop short of crossings.
  for (float side : {-1.0f, 1.0f}) {
    float x = side * (hw - 0.4f);
    marking(x - kLineWidth * 0.5f, x + kLineWidth * 0.5f, -hl, hl, kWhiteLine);
  }
  // Dashes are 3 m long and start 7.5 m apart; one that would pass the end is left out. A 90 m
  // road without crossings runs them from -44 to 44, 12 dashes; a crossing holds them 6 m back
  // instead of 1.
  float start = -hl + (crossingAtStart ? 6.0f : 1.0f), end = hl - (crossingAtEnd ? 6.0f : 1.0f);
  for (float z = start; z + 3.0f <= end; z += 7.5f)
    marking(-kLineWidth * 0.5f, kLineWidth * 0.5f, z, z + 3.0f, kYellowLine);

  // Zebra stripes across the road, and a stop line over the lane that arrives.
  for (int endIndex = 0; endIndex < 2; ++endIndex) {
    if (!(endIndex == 0 ? crossingAtStart : crossingAtEnd)) continue;
    float dir = endIndex == 0 ? -1.0f : 1.0f;
    // The stripes fill the stretch from 4 m to 1 m before the end. An 11 m road starts them at x =
    // -4.7 and gets seven, 1.3 m apart; an eighth at 4.4 would end at 5.0, past the 4.9 limit.
    float z0 = dir * (hl - 4.0f), z1 = dir * (hl - 1.0f);
    for (float x = -hw + 0.8f; x + 0.6f <= hw - 0.6f; x += 1.3f)
      marking(x, x + 0.6f, std::min(z0, z1), std::max(z0, z1), kWhiteLine);
    float zs = dir * (hl - 4.8f);
    float x0 = dir > 0 ? 0.2f : -hw + 0.6f, x1 = dir > 0 ? hw - 0.6f : -0.2f;
    marking(x0, x1, zs - 0.2f, zs + 0.2f, kWhiteLine);
  }

  int side = random() < 0.5f ? -1 : 1;
  for (float z = -hl + kFirstLamp; z < hl - 8.0f; z += kLampSpacing, side = -side)
    lamp({static_cast<float>(side) * (hw + 1.3f), CityPieces::kKerbHeight, z},
         -static_cast<float>(side));
}

void CityPieces::junction() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  base_.part("map").surface(Surface::Asphalt).color(kAsphalt);
  solid({-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, {0, 1, 0});
}

void CityPieces::slab(float hx, float hz, float top, bool paved) {
  // The top collides as one face even where it is not drawn. With paved false the caller must draw
  // it, as block() does once it knows where its buildings stand.
  collide({-hx, top, -hz}, {hx, top, -hz}, {hx, top, hz}, {-hx, top, hz}, {0, 1, 0});
  if (paved) paving(hx, hz, top, {});
  base_.part("map").surface(Surface::Plain).color(kKerb);
  solid({hx, 0, -hz}, {hx, top, -hz}, {hx, top, hz}, {hx, 0, hz}, {1, 0, 0});
  solid({-hx, 0, hz}, {-hx, top, hz}, {-hx, top, -hz}, {-hx, 0, -hz}, {-1, 0, 0});
  solid({hx, 0, hz}, {hx, top, hz}, {-hx, top, hz}, {-hx, 0, hz}, {0, 0, 1});
  solid({-hx, 0, -hz}, {-hx, top, -hz}, {hx, top, -hz}, {hx, 0, -hz}, {0, 0, -1});
}

// c is the box's centre and h its half sizes, so p() reaches a corner by signs: p(1, -1, -1) is
// the foot at +X, -Z. No underside is made.
void CityPieces::building(Vec3 c, Vec3 h, Color facade, bool tall) {
  // Walls carry the window grid, the roof stays plain.
  base_.part("map").surface(Surface::Facade).color(facade);
  auto p = [&](float sx, float sy, float sz) { return c + Vec3{sx * h.x, sy * h.y, sz * h.z}; };
  wall(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), {1, 0, 0});
  wall(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), {-1, 0, 0});
  wall(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), {0, 0, 1});
  wall(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), {0, 0, -1});
  base_.surface(Surface::Plain).color(kFlatRoof);
  solid(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), {0, 1, 0});
  // The occluder is the very box just drawn; a larger one would let the renderer leave out things
  // that are in view.
  hidesBehind(c, h);

  // Near detail: a parapet round the roof, and rooftop kit: an
  // air-conditioning box and, on the taller ones, a water tank.
  float top = c.y + h.y;
  detail_.part("map").surface(Surface::Plain).color(kParapet);
  constexpr float kWall = 0.25f, kRise = 0.55f;
  for (float side : {-1.0f, 1.0f}) {
    detail_.box({c.x + side * (h.x - kWall * 0.5f), top + kRise * 0.5f, c.z},
                {kWall * 0.5f, kRise * 0.5f, h.z}, MeshBuilder::kNoBottom);
    detail_.box({c.x, top + kRise * 0.5f, c.z + side * (h.z - kWall * 0.5f)},
                {h.x - kWall, kRise * 0.5f, kWall * 0.5f}, MeshBuilder::kNoBottom);
  }
  detail_.color({0.62f, 0.63f, 0.64f});
  detail_.box(
      {c.x + h.x * 0.4f * (random() - 0.5f), top + 0.6f, c.z + h.z * 0.4f * (random() - 0.5f)},
      {1.2f, 0.6f, 0.9f}, MeshBuilder::kNoBottom);
  if (tall) {
    Vec3 at{c.x - h.x * 0.45f, top, c.z + h.z * 0.45f};
    detail_.color({0.45f, 0.33f, 0.25f});
    detail_.tube(at, at + Vec3{0, 3.0f, 0}, 1.4f, 1.4f, 8);
  }
}

void CityPieces::band(MeshBuilder& into, Vec3 c, Vec3 h, float y, float halfHeight,
                      float overhang) {
  // Four strips from just inside the walls out to the overhang. One box round
  // the whole building would look the same from the street, but its top and
  // bottom span the footprint inside the walls, where a software rasteriser
  // still fills every hidden pixel of them, floor after floor.
  // The strips' faces inside the walls, and where the strips meet at the
  // corners, are never seen: left out.
  constexpr float kInside = 0.05f;
  // Each strip reaches from 5 cm inside the wall to the overhang. With an overhang of 0.12 the
  // half depth is 0.085 and the middle sits 0.035 outside the wall: from -0.05 to 0.12.
  float depth = (overhang + kInside) * 0.5f, middle = (overhang - kInside) * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    bool plus = side > 0;
    into.box({c.x + side * (h.x + middle), y, c.z}, {depth, halfHeight, h.z + overhang},
             plus ? MeshBuilder::kNoMinusX : MeshBuilder::kNoPlusX);
    into.box({c.x, y, c.z + side * (h.z + middle)}, {h.x - kInside, halfHeight, depth},
             (plus ? MeshBuilder::kNoMinusZ : MeshBuilder::kNoPlusZ) | MeshBuilder::kNoPlusX |
                 MeshBuilder::kNoMinusX);
  }
}

void CityPieces::ledges(Vec3 c, Vec3 h) {
  // A stone band at every floor line (between the window rows the facade
  // shader draws) and a cornice under the roof.
  ledges_.part("map").surface(Surface::Plain).color(kLedgeStone);
  float bottom = c.y - h.y, top = c.y + h.y;
  // The next floor line above the foot, on the grid counted from the kerb. A building on the kerb
  // gets ceil(0.05) = 1, so its first band is 3.2 m up; an upper part starting 16.5 m above the
  // kerb gets ceil(5.206) = 6, so 19.2 m. Stopping 1 m below the top keeps the bands clear of the
  // cornice.
  float first = kKerbHeight + std::ceil((bottom - kKerbHeight) / kFloor + 0.05f) * kFloor;
  for (float y = first; y < top - 1.0f; y += kFloor) band(ledges_, c, h, y, 0.09f, 0.12f);
  detail_.part("map").surface(Surface::Plain).color(kLedgeStone);
  band(detail_, c, h, top - 0.25f, 0.25f, 0.28f);
}

void CityPieces::paving(float hx, float hz, float top, const std::vector<Lot>& builtOn) {
  // The slab's top between the buildings, on the grid their walls draw:
  // under a building it is hidden, yet a software rasteriser fills it.
  std::vector<float> xs{-hx, hx}, zs{-hz, hz};
  // The edges of all lots cut the top into a grid whose cells each lie inside or outside a lot, so
  // testing a cell's centre is enough. One lot in the middle makes 3 x 3 cells with the centre one
  // left out; no lots, a single cell.
  for (const Lot& b : builtOn) {
    xs.insert(xs.end(), {b.x0, b.x1});
    zs.insert(zs.end(), {b.z0, b.z1});
  }
  for (std::vector<float>* edges : {&xs, &zs}) {
    std::sort(edges->begin(), edges->end());
    edges->erase(
        std::unique(edges->begin(), edges->end(), [](float a, float b) { return b - a < 1e-3f; }),
        edges->end());
  }
  auto open = [&](int i, int k) {
    float cx = (xs[static_cast<size_t>(i)] + xs[static_cast<size_t>(i) + 1]) * 0.5f;
    float cz = (zs[static_cast<size_t>(k)] + zs[static_cast<size_t>(k) + 1]) * 0.5f;
    return std::none_of(builtOn.begin(), builtOn.end(), [&](const Lot& b) {
      return cx > b.x0 && cx < b.x1 && cz > b.z0 && cz < b.z1;
    });
  };
  base_.part("map").surface(Surface::Pavement).color(kPaving);
  for (const CellSpan& r :
       openCells(static_cast<int>(xs.size()) - 1, static_cast<int>(zs.size()) - 1, open)) {
    float x0 = xs[static_cast<size_t>(r.i0)], x1 = xs[static_cast<size_t>(r.i1)];
    float z0 = zs[static_cast<size_t>(r.k0)], z1 = zs[static_cast<size_t>(r.k1)];
    base_.quad({x0, top, z0}, {x1, top, z0}, {x1, top, z1}, {x0, top, z1}, {0, 1, 0});
  }
}

void CityPieces::block(bool adobe) {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  slab(hx, hz, kKerbHeight, false);
  std::vector<Lot> builtOn;
  float ix = hx - kSidewalk, iz = hz - kSidewalk;
  // A desert town builds small: more, lower houses to a block.
  float lot = adobe ? 17.0f : 36.0f;
  int most = adobe ? 12 : 4;
  // Lots come as near the wished size as a whole number allows, within 1 and most. A 90 m side
  // leaves 83 m inside the sidewalks: round(83 / 36) = 2 lots of 41.5 m, or round(83 / 17) = 5 for
  // adobe.
  int nx = std::clamp(static_cast<int>(std::lround(2 * ix / lot)), 1, most);
  int nz = std::clamp(static_cast<int>(std::lround(2 * iz / lot)), 1, most);
  float cw = 2 * ix / static_cast<float>(nx), cd = 2 * iz / static_cast<float>(nz);
  int maxFloors = std::max(1, static_cast<int>((e_.height - kKerbHeight) / kFloor));
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < nz; ++k) {
      // Squaring r favours low houses, between a quarter and all of maxFloors: with 20 floors
      // allowed, r = 0.5 gives round(20 * 0.4375) = 9.
      float r = random();
      int floors = std::max(
          adobe ? 1 : 2,
          static_cast<int>(std::lround(static_cast<float>(maxFloors) * (0.25f + 0.75f * r * r))));
      bool tower = !adobe && floors >= 10 && random() < 0.45f;
      Color facade = adobe   ? kAdobeWalls[static_cast<size_t>(random() * 4.99f)]
                     : tower ? kGlassTowers[static_cast<size_t>(random() * 2.99f)]
                             : kFacades[static_cast<size_t>(random() * 6.99f)];
      // Glass towers and adobe houses run smooth to the roof.
      facade.a = tower || adobe ? 0.0f : 1.0f;
      // Each lot gives a little on random sides, so streets get an uneven frontage.
      float x0 = -ix + cw * static_cast<float>(i) + 0.6f + random() * 2.5f;
      // The gap on each side is 0.6 m to just under 3.1 m, so houses on neighbouring lots stand at
      // least 1.2 m apart.
      float x1 = -ix + cw * static_cast<float>(i + 1) - 0.6f - random() * 2.5f;
      float z0 = -iz + cd * static_cast<float>(k) + 0.6f + random() * 2.5f;
      float z1 = -iz + cd * static_cast<float>(k + 1) - 0.6f - random() * 2.5f;
      builtOn.push_back({x0, z0, x1, z1});
      float h = static_cast<float>(floors) * kFloor + 0.5f;
      Vec3 half{(x1 - x0) * 0.5f, h * 0.5f, (z1 - z0) * 0.5f};
      Vec3 centre{(x0 + x1) * 0.5f, kKerbHeight + h * 0.5f, (z0 + z1) * 0.5f};
      if (floors >= 8 && random() < 0.5f) {
        // A setback: the top third rises from a narrower footprint.
        float lower = std::round(static_cast<float>(floors) * 0.65f) * kFloor + 0.5f;
        // Both parts share a centre, and the upper one starts where the lower one ends. Twelve
        // floors: round(7.8) = 8, lower 8 * 3.2 + 0.5 = 26.1 m, upper 38.9 - 26.1 = 12.8 m.
        Vec3 lowCentre{centre.x, kKerbHeight + lower * 0.5f, centre.z},
            lowHalf{half.x, lower * 0.5f, half.z};
        building(lowCentre, lowHalf, facade, false);
        float upper = h - lower;
        Vec3 upCentre{centre.x, kKerbHeight + lower + upper * 0.5f, centre.z},
            upHalf{half.x * 0.72f, upper * 0.5f, half.z * 0.72f};
        building(upCentre, upHalf, facade, tower);
        if (!tower && !adobe) {
          ledges(lowCentre, lowHalf);
          ledges(upCentre, upHalf);
        }
      } else {
        building(centre, half, facade, tower);
        if (!tower && !adobe) ledges(centre, half);
      }
    }
  paving(hx, hz, kKerbHeight, builtOn);
  streetFurniture(hx, hz, adobe);
}

void CityPieces::pavement(bool withTrees) {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  slab(hx, hz, kKerbHeight, true);
  if (!withTrees) return;
  float along = std::max(hx, hz);
  // Trees stand in one row along the longer side, 22 m apart. A 60 m strip gets them at -22, 0 and
  // 22.
  for (float t = -along + 8.0f; t < along - 4.0f; t += 22.0f)
    solidProp(PropKind::Tree, hx >= hz ? Vec3{t, kKerbHeight, 0} : Vec3{0, kKerbHeight, t}, 0,
              0.8f + 0.4f * random());
}

void CityPieces::plaza() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  // The centre already sits at the plaza's top, so the walls go down in negative y. With y 0 and
  // height 3 they reach local -5, which is -2 on the map and under the sea's surface at -1.2.
  if (e_.height > 0) {
    // A quay's walls, from its top down past the water.
    float y = -e_.height - kQuayFooting;
    base_.part("map").surface(Surface::Plain).color(kConcrete);
    solid({-hx, y, -hz}, {hx, y, -hz}, {hx, 0, -hz}, {-hx, 0, -hz}, {0, 0, -1});
    solid({hx, y, hz}, {-hx, y, hz}, {-hx, 0, hz}, {hx, 0, hz}, {0, 0, 1});
    solid({-hx, y, hz}, {-hx, y, -hz}, {-hx, 0, -hz}, {-hx, 0, hz}, {-1, 0, 0});
    solid({hx, y, -hz}, {hx, y, hz}, {hx, 0, hz}, {hx, 0, -hz}, {1, 0, 0});
  }
  base_.part("map").surface(Surface::Pavement).color(kPlazaStone);
  solid({-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, {0, 1, 0});
  // Two painted circles to drift round.
  constexpr int kSegments = 40;
  base_.surface(Surface::Plain).color(kPlazaRing);
  for (float radius : {std::min(hx, hz) * 0.55f, std::min(hx, hz) * 0.25f})
    for (int i = 0; i < kSegments; ++i) {
      float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
      float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSegments;
      auto at = [](float a, float r) { return Vec3{std::cos(a) * r, 0.01f, std::sin(a) * r}; };
      base_.quad(at(a0, radius - 0.6f), at(a1, radius - 0.6f), at(a1, radius + 0.6f),
                 at(a0, radius + 0.6f), {0, 1, 0});
    }
  // Eight places along each side, from -1 to 1; the bound is 1.01 so that rounding in the sum
  // cannot lose the last one. Rows are inset by 6 m lengthwise and 3 m across, which keeps the
  // trees of two sides from sharing a corner.
  for (float t = -1; t <= 1.01f; t += 2.0f / 7.0f)
    for (float side : {-1.0f, 1.0f}) {
      solidProp(PropKind::Tree, {t * (hx - 6), 0, side * (hz - 3)}, 0, 1.0f + 0.3f * random());
      solidProp(PropKind::Tree, {side * (hx - 3), 0, t * (hz - 6)}, 0, 1.0f + 0.3f * random());
    }
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) lamp({sx * (hx - 2), 0, sz * (hz - 2)}, -sx);
}

namespace {

// A car park's bays: 2.7 m wide and 5 m deep along both long edges (rows 0
// and 1), and a double row down the middle when the lot is wide enough (rows
// 2 and 3); their lines every 2.7 m from 3 m inside either end.
constexpr float kBayWidth = 2.7f, kBayDepth = 5.0f;
// Kerbside bays: 6 m long, end to end along the strip.
constexpr float kKerbsideBay = 6.0f;

struct BayRow {
  float x0, x1, yaw;  // across the lot; the way a car faces parked nose first
};

std::vector<BayRow> parkingRows(float hx) {
  // Yaw 270 faces -X and 90 faces +X, so noses point at the lot's long edges, or at each other
  // across x = 0 in the middle rows. Those need a lot over 40 m wide: at 42 m the lane between an
  // edge row and the middle is 10.5 m.
  std::vector<BayRow> rows{{-hx + 0.5f, -hx + 0.5f + kBayDepth, 270},
                           {hx - 0.5f - kBayDepth, hx - 0.5f, 90}};
  if (hx > 20) rows.insert(rows.end(), {{-kBayDepth, 0, 90}, {0, kBayDepth, 270}});
  return rows;
}

int parkingBaysPerRow(float hz) {
  // 3 m stay free at either end. The 1e-3 saves a bay that fits exactly: 60 m gives 54 / 2.7 = 20,
  // which rounding could turn into 19.
  return std::max(0, static_cast<int>(std::floor((2 * hz - 6.0f) / kBayWidth + 1e-3f)));
}

}  // namespace

std::vector<BayPlace> CityPieces::bays(const MapEntry& e) {
  std::vector<BayPlace> out;
  float hx = e.width * 0.5f, hz = e.length * 0.5f;
  if (e.kind == PieceKind::Parking) {
    std::vector<BayRow> rows = parkingRows(hx);
    for (size_t r = 0; r < rows.size(); ++r)
      for (int k = 0; k < parkingBaysPerRow(hz); ++k)
        out.push_back({static_cast<int>(r),
                       k,
                       {(rows[r].x0 + rows[r].x1) * 0.5f, 0,
                        -hz + 3.0f + kBayWidth * (static_cast<float>(k) + 0.5f)},
                       rows[r].yaw,
                       kBayWidth,
                       kBayDepth});
  } else if (e.kind == PieceKind::Kerbside) {
    // At least half a metre stays free at each end, and the row is centred. A 25 m strip holds 24
    // / 6 = 4 bays with centres at -9, -3, 3 and 9; one under 7 m holds none.
    int n = static_cast<int>(std::floor((2 * hz - 1.0f) / kKerbsideBay));
    float first = -static_cast<float>(n) * kKerbsideBay * 0.5f;
    for (int k = 0; k < n; ++k)
      out.push_back({0,
                     k,
                     {0, 0, first + kKerbsideBay * (static_cast<float>(k) + 0.5f)},
                     0,
                     e.width,
                     kKerbsideBay});
  }
  return out;
}

void CityPieces::parking() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  base_.part("map").surface(Surface::Asphalt).color(kLotAsphalt);
  solid({-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, {0, 1, 0});
  int n = parkingBaysPerRow(hz);
  for (const BayRow& row : parkingRows(hx))
    for (int k = 0; k <= n; ++k) {
      float z = -hz + 3.0f + kBayWidth * static_cast<float>(k);
      marking(row.x0, row.x1, z - 0.06f, z + 0.06f, kWhiteLine);
    }
  for (float z = -hz + 20.0f; z < hz - 10.0f; z += 40.0f) lamp({0, 0, z}, 1);
}

void CityPieces::kerbside() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  base_.part("map").surface(Surface::Asphalt).color(kLotAsphalt);
  solid({-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, {0, 1, 0});
  std::vector<BayPlace> places = bays(e_);
  // A strip too short for a bay stays bare asphalt; front() and back() below need at least one.
  if (places.empty()) return;
  // A line along the traffic side and a short tick across at every bay's end.
  marking(-hx, -hx + kLineWidth, places.front().centre.z - kKerbsideBay * 0.5f,
          places.back().centre.z + kKerbsideBay * 0.5f, kWhiteLine);
  for (const BayPlace& b : places)
    for (float end : {-0.5f, 0.5f}) {
      float z = b.centre.z + end * kKerbsideBay;
      marking(-hx, hx - 0.2f, z - 0.06f, z + 0.06f, kWhiteLine);
    }
}

void CityPieces::ramp() {
  // A kicker: height grows as t^2.2 along it, so the run-up is gentle and
  // the lip is steep enough to throw a fast car high.
  constexpr int kSteps = 10;
  float hw = e_.width * 0.5f, hl = e_.length * 0.5f, h = e_.height;
  // Half way along, a 4 m ramp is only 4 * 0.5^2.2 = 0.87 m high.
  auto heightAt = [&](float t) { return h * std::pow(t, 2.2f); };
  for (int i = 0; i < kSteps; ++i) {
    float t0 = static_cast<float>(i) / kSteps, t1 = static_cast<float>(i + 1) / kSteps;
    float z0 = -hl + t0 * 2 * hl, z1 = -hl + t1 * 2 * hl, y0 = heightAt(t0), y1 = heightAt(t1);
    base_.part("map").surface(Surface::Plain).color(i % 2 ? kRampStripe : kRampDark);
    // The slope's normal: the step along Z crossed with +X gives (0, run, -rise), up and leaning
    // back towards the foot.
    Vec3 up = cross(Vec3{0, y1 - y0, z1 - z0}, Vec3{1, 0, 0});
    solid({-hw, y0, z0}, {hw, y0, z0}, {hw, y1, z1}, {-hw, y1, z1}, up);
    base_.color(kConcrete);
    // On the first step y0 is 0, so a and b coincide and this side is a triangle. collide() then
    // sees a zero product and keeps the order given, so the corners have to be listed facing
    // outward already.
    solid({hw, 0, z0}, {hw, y0, z0}, {hw, y1, z1}, {hw, 0, z1}, {1, 0, 0});
    solid({-hw, 0, z1}, {-hw, y1, z1}, {-hw, y0, z0}, {-hw, 0, z0}, {-1, 0, 0});
  }
  base_.color(kConcrete);
  solid({hw, 0, hl}, {hw, h, hl}, {-hw, h, hl}, {-hw, 0, hl}, {0, 0, 1});
}

void CityPieces::wall() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f, h = e_.height;
  base_.part("map").surface(Surface::Plain).color(kConcrete);
  // Its top lies under the cap's: never seen.
  base_.box({0, h * 0.5f, 0}, {hx, h * 0.5f, hz}, MeshBuilder::kNoBottom | MeshBuilder::kNoTop);
  // Collision ends at height h; the 8 cm cap above it is drawn only.
  collision_.box({0, h * 0.5f, 0}, {hx, h * 0.5f, hz});
  base_.color(kYellowLine);
  base_.box({0, h + 0.04f, 0}, {hx + 0.02f, 0.04f, hz + 0.02f}, MeshBuilder::kNoBottom);
}

void CityPieces::prop(PropKind kind, Vec3 at, float yaw, float size) {
  props_.push_back({kind, e_.toWorld(at), e_.yaw + yaw, size});
}

void CityPieces::solidProp(PropKind kind, Vec3 at, float yaw, float size) {
  prop(kind, at, yaw, size);
  // The box that holds the footprint turned by `yaw` in this piece's frame.
  Vec3 half = MapProps::footprint(kind) * size;
  // The collision box is given no yaw of its own, so it grows to hold the turned footprint: at 90
  // degrees its half x and z swap, at 45 both become about 0.71 * (x + z).
  float a = yaw * std::numbers::pi_v<float> / 180.0f;
  float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  collision_.box(at + Vec3{0, half.y, 0},
                 {c * half.x + s * half.z, half.y, s * half.x + c * half.z});
}

void CityPieces::hidesBehind(Vec3 centre, Vec3 half) {
  SolidBox box;
  for (size_t i = 0; i < 4; ++i) {
    float sx = i == 1 || i == 2 ? 1.0f : -1.0f, sz = i >= 2 ? 1.0f : -1.0f;
    box.foot[i] = e_.toWorld(centre + Vec3{sx * half.x, -half.y, sz * half.z});
  }
  box.top = e_.toWorld(centre + Vec3{0, half.y, 0}).y;
  solids_.push_back(box);
}

// Lamps go in through prop(), so they add no collision box here. Yaw 180 turns the arm to the
// piece's -X.
void CityPieces::lamp(Vec3 at, float armDirection) {
  prop(PropKind::Lamp, at, armDirection < 0 ? 180.0f : 0.0f);
}

}  // namespace sp::runtime
