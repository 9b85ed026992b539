// A map's sky and light: where the sun stands, its colour, the sky's
// gradient and how thick the haze is. Read from scenes/data/map-looks.table,
// one entry a map:
//
//   map   sunazimuth sunelevation sunr sung sunb zenithr ... groundb haze
//   city  220        42           1.55 1.42 1.22 0.09 ...   0.19    1.0
//
//   sunazimuth   degrees from north (+Z) towards east (+X) where the sun stands
//   sunelevation degrees above the horizon, 5 to 85
//   sun*         the sunlight's linear colour (brightness above 1 is fine)
//   zenith*, horizon*, ground*  the sky overhead, at the horizon, below it
//   haze         how thick the air is: 1 clear, 2 fogs in at half the distance
//
// A wrong entry throws sp::DataError naming the file, line and field.
#pragma once

#include <string>

#include "platform/Math.h"

namespace sp::runtime {

struct MapLook {
  // A clear afternoon: the sun high in the south-west.
  Vec3 sunDir{-0.420f, 0.680f, -0.600f};  // unit, towards the sun
  Vec3 sunColor{1.55f, 1.42f, 1.22f};
  Vec3 zenith{0.09f, 0.24f, 0.62f};
  Vec3 horizon{0.56f, 0.68f, 0.84f};
  Vec3 ground{0.24f, 0.22f, 0.19f};
  float haze = 1;

  static MapLook load(const std::string& path, const std::string& map);
};

}  // namespace sp::runtime
