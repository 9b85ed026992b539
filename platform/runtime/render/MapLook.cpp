/*
 * Turns one map's table row into sky and light values, the sun's two angles becoming a direction.
 * Values with limits are checked as they are read, and a bad one throws before any look is
 * returned.
 */
#include "platform/runtime/render/MapLook.h"

#include <cmath>
#include <numbers>

#include "platform/DataTable.h"

namespace sp::runtime {
namespace {

float inRange(const DataTable& t, size_t row, const char* column, float lo, float hi) {
  float v = t.getFloat(row, column);
  // Negated so that a NaN, which fails both comparisons, is refused too.
  if (!(v >= lo && v <= hi))
    throw t.error(row, column,
                  "expected " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                      t.getString(row, column));
  return v;
}

Vec3 colour(const DataTable& t, size_t row, const std::string& name) {
  return {inRange(t, row, (name + "r").c_str(), 0, 4), inRange(t, row, (name + "g").c_str(), 0, 4),
          inRange(t, row, (name + "b").c_str(), 0, 4)};
}

}  // namespace

MapLook MapLook::load(const std::string& path, const std::string& map) {
  DataTable t = DataTable::load(path);
  std::vector<size_t> rows = t.where("map", map);
  if (rows.empty()) throw DataError(path + ": no entry for the map '" + map + "'");
  // With duplicate entries for a map, the first one counts.
  size_t r = rows.front();
  constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
  // No range check: sine and cosine repeat, so 400 degrees points where 40 does.
  float azimuth = t.getFloat(r, "sunazimuth") * kDegree;
  float elevation = inRange(t, r, "sunelevation", 5, 85) * kDegree;
  MapLook look;
  // Unit length by construction. Azimuth 220 and elevation 42 give about (-0.48, 0.67, -0.57).
  look.sunDir = {std::sin(azimuth) * std::cos(elevation), std::sin(elevation),
                 std::cos(azimuth) * std::cos(elevation)};
  look.sunColor = colour(t, r, "sun");
  look.zenith = colour(t, r, "zenith");
  look.horizon = colour(t, r, "horizon");
  look.ground = colour(t, r, "ground");
  look.haze = inRange(t, r, "haze", 0.5f, 4);
  return look;
}

}  // namespace sp::runtime
