// How a map's surface is shaded, for drawing each kind with a program of its
// own: a software rasteriser runs every branch of a shader at every pixel, so
// one program for all surfaces costs every road pixel the windows' and the
// sea's work too.
#pragma once

#include "platform/runtime/render/Mesh.h"

namespace sp::runtime {

// In the order drawn: the walls first, as they hide most of what lies behind them.
enum class MapShade : uint8_t { Facade, Plain, Asphalt, Pavement, Grass, Water };
inline constexpr int kMapShades = 6;

// The ground's shades (roads, paving, grass and sand, the sea) lie under
// everything and have nothing below them to shade: they receive the sun's
// shadows but cast none. The walls, kerbs, ramps and quays do.
constexpr bool castsShadows(MapShade s) { return s == MapShade::Facade || s == MapShade::Plain; }

// Plain also takes the glowing lamps; the map has no paint, glass or chrome.
constexpr MapShade shadeOf(Surface s) {
  switch (s) {
    case Surface::Asphalt:
      return MapShade::Asphalt;
    case Surface::Pavement:
      return MapShade::Pavement;
    case Surface::Grass:
      return MapShade::Grass;
    case Surface::Facade:
      return MapShade::Facade;
    case Surface::Water:
      return MapShade::Water;
    default:
      return MapShade::Plain;
  }
}

}  // namespace sp::runtime
