// The desert's pieces: the sand, the drift arena with its tyre walls and
// stands (CityPieces.h says what each looks like).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/runtime/render/CityPieces.h"
#include "platform/runtime/render/DuneField.h"

namespace sp::runtime {
namespace {

constexpr Color kSand{0.86f, 0.72f, 0.5f};
constexpr Color kSandDark{0.76f, 0.6f, 0.4f};
constexpr Color kArenaAsphalt{0.27f, 0.26f, 0.27f};
constexpr Color kArenaPaint{0.93f, 0.9f, 0.84f};
constexpr Color kArenaRed{0.8f, 0.16f, 0.12f};
constexpr Color kTyreBlack{0.09f, 0.09f, 0.1f};
constexpr Color kTyreRed{0.75f, 0.12f, 0.1f};
constexpr Color kTyreWhite{0.9f, 0.9f, 0.88f};
constexpr Color kStandConcrete{0.66f, 0.64f, 0.6f};
constexpr Color kRoofSheet{0.82f, 0.83f, 0.85f};
constexpr std::array<Color, 4> kSeats{
    {{0.8f, 0.15f, 0.12f}, {0.15f, 0.3f, 0.7f}, {0.95f, 0.75f, 0.12f}, {0.9f, 0.9f, 0.88f}}};

}  // namespace

void CityPieces::paintedRing(float radius, float halfWidth, Color c) {
  constexpr int kSegments = 48;
  base_.surface(Surface::Plain).color(c);
  auto at = [](float a, float r) { return Vec3{std::cos(a) * r, 0.01f, std::sin(a) * r}; };
  for (int i = 0; i < kSegments; ++i) {
    float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
    float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSegments;
    base_.quad(at(a0, radius - halfWidth), at(a1, radius - halfWidth), at(a1, radius + halfWidth),
               at(a0, radius + halfWidth), {0, 1, 0});
  }
}

void CityPieces::levelSand(float x0, float z0, float x1, float z1, float y) {
  // Roads, pads and town blocks lie on the level sand, and a software
  // rasteriser fills every hidden pixel under them: the sand is drawn in
  // strips a quarter of a cell deep, leaving out the stretches paving covers.
  base_.color(kSand);
  auto quad = [&](float a0, float b0, float a1, float b1) {
    base_.quad({a0, y, b0}, {a1, y, b0}, {a1, y, b1}, {a0, y, b1}, {0, 1, 0});
  };
  Vec3 c = e_.centre;
  if (!around_.paved || !around_.paved->touches(c.x + x0, c.z + z0, c.x + x1, c.z + z1))
    return quad(x0, z0, x1, z1);
  constexpr float kStep = DuneField::kCell / 4;
  auto steps = [](float from, float to) {
    return std::max(1, static_cast<int>(std::lround((to - from) / kStep)));
  };
  int nx = steps(x0, x1), nz = steps(z0, z1);
  float sx = (x1 - x0) / static_cast<float>(nx), sz = (z1 - z0) / static_cast<float>(nz);
  for (int k = 0; k < nz; ++k) {
    float b0 = z0 + sz * static_cast<float>(k), b1 = b0 + sz;
    int run = -1;  // the first step of the uncovered stretch being walked
    for (int i = 0; i <= nx; ++i) {
      float a0 = x0 + sx * static_cast<float>(i);
      bool open = i < nx && !around_.paved->covers(c.x + a0, c.z + b0, c.x + a0 + sx, c.z + b1);
      if (open && run < 0) run = i;
      if (!open && run >= 0) {
        quad(x0 + sx * static_cast<float>(run), b0, a0, b1);
        run = -1;
      }
    }
  }
}

void CityPieces::dunes() {
  static const DuneField kLevel(0, {});
  const DuneField& field = around_.dunes ? *around_.dunes : kLevel;
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  Vec3 centre = e_.centre;
  auto local = [](std::vector<float> lines, float origin) {
    for (float& l : lines) l -= origin;
    return lines;
  };
  const std::vector<float> xs =
      local(field.gridLines(centre.x - hx, centre.x + hx, false), centre.x);
  const std::vector<float> zs =
      local(field.gridLines(centre.z - hz, centre.z + hz, true), centre.z);
  int nx = static_cast<int>(xs.size()) - 1, nz = static_cast<int>(zs.size()) - 1;
  std::vector<Vec3> grid(xs.size() * zs.size());
  auto at = [&](int i, int k) -> Vec3& { return grid[static_cast<size_t>(k * (nx + 1) + i)]; };
  for (int k = 0; k <= nz; ++k)
    for (int i = 0; i <= nx; ++i) {
      float x = xs[static_cast<size_t>(i)], z = zs[static_cast<size_t>(k)];
      at(i, k) = {x, field.height(centre.x + x, centre.z + z) - 0.02f, z};
    }
  // The height of the sand as drawn, not as the field has it between the
  // grid's lines: what stands on it stands on what the player sees.
  auto drawnAt = [&](float x, float z) {
    auto cell = [](const std::vector<float>& lines, float v) {
      auto after = std::upper_bound(lines.begin() + 1, lines.end() - 1, v);
      return static_cast<int>(after - lines.begin()) - 1;
    };
    int i = cell(xs, x), k = cell(zs, z);
    const Vec3 &a = at(i, k), &b = at(i + 1, k), &c = at(i + 1, k + 1), &d = at(i, k + 1);
    float u = (x - a.x) / (b.x - a.x), v = (z - a.z) / (d.z - a.z);
    // Each cell is cut from a to c, as the faces below are.
    float y =
        v >= u ? a.y + u * (c.y - d.y) + v * (d.y - a.y) : a.y + u * (b.y - a.y) + v * (c.y - b.y);
    return Vec3{x, y, z};
  };

  base_.part("map").surface(Surface::Grass);
  for (int k = 0; k < nz; ++k) {
    // Level cells in a row merge into one quad: most of the map under the
    // town and the roads is flat, and needs no more triangles than a road.
    int i = 0;
    while (i < nx) {
      auto level = [&](int c) {
        return at(c, k).y <= -0.01f && at(c + 1, k).y <= -0.01f && at(c, k + 1).y <= -0.01f &&
               at(c + 1, k + 1).y <= -0.01f;
      };
      if (level(i)) {
        int j = i;
        while (j + 1 < nx && level(j + 1)) ++j;
        collide(at(i, k), at(j + 1, k), at(j + 1, k + 1), at(i, k + 1), {0, 1, 0});
        levelSand(at(i, k).x, at(i, k).z, at(j + 1, k + 1).x, at(j + 1, k + 1).z, at(i, k).y);
        i = j + 1;
        continue;
      }
      Vec3 a = at(i, k), b = at(i + 1, k), c = at(i + 1, k + 1), d = at(i, k + 1);
      for (auto [p, q, r] : {std::array<Vec3, 3>{a, d, c}, std::array<Vec3, 3>{a, c, b}}) {
        Vec3 up = cross(q - p, r - p);
        if (up.y < 0) up = up * -1.0f, std::swap(q, r);
        // Slopes facing away from the sun's side read darker, like wind-shadowed sand.
        float shade =
            std::clamp((p.y + q.y + r.y) / 30.0f + 0.5f * up.x / up.length() + 0.5f, 0.0f, 1.0f);
        base_.color({kSandDark.r + (kSand.r - kSandDark.r) * shade,
                     kSandDark.g + (kSand.g - kSandDark.g) * shade,
                     kSandDark.b + (kSand.b - kSandDark.b) * shade});
        base_.triangle(p, q, r, up);
        collision_.triangle(p, q, r);
      }
      ++i;
    }
  }

  // Rocks and cacti where the sand rises, never on the level ground the
  // roads use; solid, for a car that leaves the road for the dunes.
  int count = static_cast<int>(4 * hx * hz / 800.0f);
  for (int n = 0; n < count; ++n) {
    float x = -hx + 2 * hx * random(), z = -hz + 2 * hz * random();
    Vec3 p = drawnAt(x, z);
    float pick = random(), size = 0.6f + 0.8f * random();
    if (p.y < 0.4f) continue;
    if (pick < 0.55f)
      solidProp(PropKind::Rock, p + Vec3{0, -0.3f, 0}, random() * 90, size * 1.4f);
    else
      solidProp(PropKind::Cactus, p + Vec3{0, -0.1f, 0}, 0, size);
  }
}

void CityPieces::arena() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f;
  // Laid in patches of a slightly different tone each, worn lighter by the
  // tyres: even at the levels without a per-pixel grain the pad is not one flat colour.
  constexpr float kPatch = 24;
  base_.part("map").surface(Surface::Asphalt);
  for (float x = -hx; x < hx - 0.01f; x += kPatch)
    for (float z = -hz; z < hz - 0.01f; z += kPatch) {
      float x1 = std::min(x + kPatch, hx), z1 = std::min(z + kPatch, hz),
            tone = 0.9f + 0.2f * random();
      base_.color({kArenaAsphalt.r * tone, kArenaAsphalt.g * tone, kArenaAsphalt.b * tone});
      solid({x, 0, z}, {x1, 0, z}, {x1, 0, z1}, {x, 0, z1}, {0, 1, 0});
    }
  // Drift circles in the middle and at the four quarters, a start box with a checkered line.
  float r = std::min(hx, hz);
  paintedRing(r * 0.3f, 0.25f, kArenaPaint);
  paintedRing(r * 0.5f, 0.25f, kArenaRed);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      base_.place(e_.toWorld({sx * hx * 0.62f, 0, sz * hz * 0.62f}), e_.rotation());
      paintedRing(r * 0.18f, 0.2f, kArenaPaint);
    }
  base_.place(e_.centre, e_.rotation());
  for (int i = 0; i < 16; ++i) {
    float x = -8 + static_cast<float>(i), z = -hz * 0.8f;
    marking(x, x + 1, z, z + 1, i % 2 ? kArenaPaint : kTyreBlack);
    marking(x, x + 1, z + 1, z + 2, i % 2 ? kTyreBlack : kArenaPaint);
  }
  // A slalom of cones down each long side, and rings of them round the quarter circles.
  for (float sx : {-1.0f, 1.0f})
    for (float z = -hz * 0.5f; z <= hz * 0.5f; z += 12)
      prop(PropKind::Cone, {sx * hx * 0.3f, 0, z});
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      for (int i = 0; i < 8; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 8;
        prop(PropKind::Cone,
             {sx * hx * 0.62f + std::cos(a) * 3, 0, sz * hz * 0.62f + std::sin(a) * 3});
      }
}

void CityPieces::tyreWall() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f, h = e_.height;
  collision_.box({0, h * 0.5f, 0}, {hx, h * 0.5f, hz});
  // Tyre stacks bolted in runs, the runs painted red and white by turns, a
  // black strip of tyre mouths along the top of each. A wall is hundreds of
  // runs, and a software rasteriser sets up every face of them in each frame
  // that sees the arena: the runs meet end to end, so only the wall's two
  // ends are closed, and no face is drawn that looks along the wall inside it.
  constexpr float kRun = 1.4f;
  int runs = std::max(1, static_cast<int>(2 * hz / kRun));
  float step = 2 * hz / static_cast<float>(runs);
  // The long sides (at -x and x) and the top of a block from y0 to y1, z0 to z1.
  auto sidesAndTop = [&](float x, float y0, float y1, float z0, float z1) {
    base_.quad({x, y0, z0}, {x, y1, z0}, {x, y1, z1}, {x, y0, z1}, {1, 0, 0});
    base_.quad({-x, y0, z0}, {-x, y1, z0}, {-x, y1, z1}, {-x, y0, z1}, {-1, 0, 0});
    base_.quad({-x, y1, z0}, {x, y1, z0}, {x, y1, z1}, {-x, y1, z1}, {0, 1, 0});
  };
  float bottom = 0.04f, top = h - 0.04f;
  base_.part("map").surface(Surface::Plain);
  for (int i = 0; i < runs; ++i) {
    float z0 = -hz + step * static_cast<float>(i), z1 = z0 + step, mid = (z0 + z1) * 0.5f;
    base_.color(i % 2 ? kTyreWhite : kTyreRed);
    sidesAndTop(hx, bottom, top, z0, z1);
    if (i == 0)
      base_.quad({-hx, bottom, z0}, {hx, bottom, z0}, {hx, top, z0}, {-hx, top, z0}, {0, 0, -1});
    if (i == runs - 1)
      base_.quad({-hx, bottom, z1}, {hx, bottom, z1}, {hx, top, z1}, {-hx, top, z1}, {0, 0, 1});
    base_.color(kTyreBlack);
    sidesAndTop(hx * 0.6f, h - 0.05f, h + 0.01f, mid - step * 0.3f, mid + step * 0.3f);
  }
}

void CityPieces::stand() {
  float hx = e_.width * 0.5f, hz = e_.length * 0.5f, h = e_.height;
  collision_.box({0, h * 0.5f, 0}, {hx, h * 0.5f, hz});
  // Tiers rise from the front (+X) to the back; a roof on posts shades them.
  int tiers = std::max(2, static_cast<int>((h - 3) / 0.8f));
  float depth = 2 * hx / static_cast<float>(tiers);
  for (int i = 0; i < tiers; ++i) {
    float x1 = hx - depth * static_cast<float>(i), x0 = x1 - depth;
    float top = 0.8f * static_cast<float>(i + 1);
    base_.part("map").surface(Surface::Plain).color(kStandConcrete);
    base_.box({(x0 + x1) * 0.5f, top * 0.5f, 0}, {depth * 0.5f, top * 0.5f, hz},
              MeshBuilder::kNoBottom);
    base_.color(kSeats[static_cast<size_t>(i) % kSeats.size()]);
    base_.box({(x0 + x1) * 0.5f - depth * 0.2f, top + 0.2f, 0}, {depth * 0.2f, 0.2f, hz - 0.5f},
              MeshBuilder::kNoBottom);
  }
  float roof = h;
  base_.color(kStandConcrete);
  base_.box({-hx + 0.2f, roof * 0.5f, 0}, {0.2f, roof * 0.5f, hz}, MeshBuilder::kNoBottom);
  for (float z = -hz + 1; z <= hz - 0.9f; z += 12)
    base_.box({hx - 0.5f, roof * 0.5f, z}, {0.15f, roof * 0.5f, 0.15f}, MeshBuilder::kNoBottom);
  base_.color(kRoofSheet);
  base_.box({0, roof + 0.1f, 0}, {hx + 0.8f, 0.1f, hz + 0.5f});
}

}  // namespace sp::runtime
