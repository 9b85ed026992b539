/*
 * Computes sand height from two measures: the distance to the nearest footprint, which holds the
 * ground at zero close by, and the distance outside the box round all footprints, which raises the
 * ridges. The constructor stores each footprint with its sine and cosine and grows that box;
 * height and gridLines only read them, so equal inputs give equal results.
 */
#include "platform/runtime/render/DuneField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sp::runtime {
namespace {

// Eases from 0 at e0 to 1 at e1, flat at both ends; e0 and e1 must differ.
float smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Hashes a grid corner to a fixed value from 0 to 1; negative coordinates wrap to unsigned, which
// is well defined.
float lattice(int x, int z) {
  auto h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Smooth value noise in 0 .. 1 on a grid of `cell` metres.
float noise(float x, float z, float cell) {
  float gx = x / cell, gz = z / cell;
  // Floor, not a plain cast, keeps the fraction positive below zero: -0.3 gives cell -1 and
  // fraction 0.7.
  int ix = static_cast<int>(std::floor(gx)), iz = static_cast<int>(std::floor(gz));
  float fx = smoothstep(0, 1, gx - static_cast<float>(ix));
  float fz = smoothstep(0, 1, gz - static_cast<float>(iz));
  float a = lattice(ix, iz), b = lattice(ix + 1, iz), c = lattice(ix, iz + 1),
        d = lattice(ix + 1, iz + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
}

}  // namespace

DuneField::DuneField(float peak, const std::vector<Footprint>& flats) : peak_(peak) {
  bool first = true;
  for (const Footprint& f : flats) {
    float radians = f.yaw * std::numbers::pi_v<float> / 180.0f;
    Flat flat{f.x, f.z, f.halfX, f.halfZ, std::cos(radians), std::sin(radians)};
    flats_.push_back(flat);
    // Half extents of the turned rectangle along the world axes: 10 by 20 at 90 degrees reaches 20
    // in X and 10 in Z.
    float ex = std::fabs(flat.cos) * f.halfX + std::fabs(flat.sin) * f.halfZ;
    float ez = std::fabs(flat.sin) * f.halfX + std::fabs(flat.cos) * f.halfZ;
    minX_ = first ? f.x - ex : std::min(minX_, f.x - ex);
    maxX_ = first ? f.x + ex : std::max(maxX_, f.x + ex);
    minZ_ = first ? f.z - ez : std::min(minZ_, f.z - ez);
    maxZ_ = first ? f.z + ez : std::max(maxZ_, f.z + ez);
    first = false;
  }
}

float DuneField::distanceToFlat(float x, float z) const {
  // Without footprints this large distance stands, so no ground is held level.
  float best = 1e9f;
  for (const Flat& f : flats_) {
    float dx = x - f.x, dz = z - f.z;
    // Into the footprint's frame (yaw turns +Z towards +X).
    float lx = dx * f.cos - dz * f.sin, lz = dx * f.sin + dz * f.cos;
    float ox = std::max(std::fabs(lx) - f.halfX, 0.0f),
          oz = std::max(std::fabs(lz) - f.halfZ, 0.0f);
    best = std::min(best, std::sqrt(ox * ox + oz * oz));
  }
  return best;
}

float DuneField::height(float x, float z) const {
  // Zero up to 6 m from a footprint, half at 28.5 m, full from 51 m.
  float level = smoothstep(kFlatMargin, kFlatMargin + kRiseOver, distanceToFlat(x, z));
  if (level <= 0) return 0;
  float ox = std::max({minX_ - x, x - maxX_, 0.0f}), oz = std::max({minZ_ - z, z - maxZ_, 0.0f});
  float outside = smoothstep(0, kRidgeOver, std::sqrt(ox * ox + oz * oz));
  // Long dunes across the wind, broken up by a finer ripple.
  float shape = 0.7f * noise(x * 0.8f, z * 1.6f, 70) + 0.3f * noise(x, z, 23);
  // Dunes inside the box stay low: a peak of 12 allows 3.6 m, and no peak allows more than 5.
  float inner = std::min(peak_ * 0.3f, 5.0f);
  float amplitude = inner + (peak_ - inner) * outside;
  return level * (amplitude * shape + peak_ * 0.55f * outside);
}

std::vector<float> DuneField::gridLines(float from, float to, bool alongZ) const {
  float lo = alongZ ? minZ_ : minX_, hi = alongZ ? maxZ_ : maxX_;
  std::vector<float> lines{from};
  // Lines are numbered from world zero, not from `from`, so neighbouring stretches agree on them.
  for (auto n = static_cast<long>(std::floor(from / kCell)) + 1;
       static_cast<float>(n) * kCell < to - 0.01f; ++n) {
    float at = static_cast<float>(n) * kCell;
    // A line within a centimetre of either end is dropped, as it would make a sliver cell beside
    // that end.
    if (at < from + 0.01f) continue;
    float past = std::max({lo - at, at - hi, 0.0f});
    long every = past < kCoarseFrom ? 1 : past < kCoarsestFrom ? 2 : 4;
    // With the box ending at 0, lines run 10, 20, 40, 60, 80, 120: spacing doubles from 30 m out
    // and again from 100 m.
    if (n % every == 0) lines.push_back(at);
  }
  lines.push_back(to);
  return lines;
}

}  // namespace sp::runtime
