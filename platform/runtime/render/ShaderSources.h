// The renderer's GLSL, written once for both desktop GL 3.3 and GLES 3.0:
// ShaderProgram puts the version line in front ("#version 330 core" here,
// "#version 300 es" on GLES), so the bodies keep to the common subset:
// explicit attribute locations, precision qualifiers, no geometry stages.
//
//   world   the map and every object: hemisphere sky light, sun with optional
//           shadow map, per-surface looks (paint kinds, glass, facades with
//           windows, asphalt, paving, grass, the sea with its mirror of the
//           scene), exponential-squared fog, filmic
//           tone curve; a variant per map shade (MapShade.h)
//   sky     a full-screen triangle behind everything: gradient and sun; the
//           clouded variant ("High", "Ultra") adds the clouds
//   stretch the scene's own picture copied into the window, filtered up to
//           fill it where it was drawn smaller: a window-sized rectangle of
//           two triangles, its texture coordinate read as handed on
//   depth   the shadow map's depth-only pass
//   blob    the soft dark patches under cars
//   ui      screen quads: rounded corners by a distance field, textures tinted;
//           the flat variant fills the insides of large plain panels with their colour
#pragma once

#include <string>

#include "platform/runtime/render/MapShade.h"

namespace sp::runtime::shaders {

extern const std::string kWorldVertex;
// The world lit per pixel ("High", "Ultra"): the map's surfaces of one
// shade, and the objects' (cars, gates; paint kinds, glass, chrome).
std::string mapFragment(MapShade shade);
extern const std::string kObjectFragment;
// The world lit at its vertices, for "Low"; "Medium" is the same with the
// sun's shadow. The fragment shader per shade: the facades' windows and the
// sea's ripple only where they are; objects take MapShade::Plain's.
// With `objects` (cars, gates) it also knows paint, chrome and glass, which
// the map has none of: a software rasteriser works out every branch of a
// vertex shader for every vertex.
std::string vertexLitVertex(bool shadowed, MapShade shade, bool objects = false);
std::string vertexLitFragment(bool shadowed, MapShade shade, bool objects = false);
// The sky, on a grid of kSkyGridVertices across the screen from the row
// uBottom up, each of its kSkyColumns from its own row uColumnBottom[i] at
// or above that: lit at its vertices ("Low", "Medium"), or with clouds lit per pixel.
inline constexpr int kSkyColumns = 32, kSkyRows = 8;
inline constexpr int kSkyGridVertices = kSkyColumns * kSkyRows * 6;
extern const std::string kSkyLitVertex;
extern const std::string kSkyLitFragment;
extern const std::string kSkyGridVertex;
extern const std::string kCloudedSkyFragment;
extern const std::string kStretchVertex;  // six vertices: two triangles over the screen
extern const std::string kStretchFragment;
extern const std::string kDepthVertex;
extern const std::string kDepthFragment;
extern const std::string kBlobVertex;
extern const std::string kBlobFragment;
extern const std::string kUiVertex;
extern const std::string kUiFragment;
extern const std::string kUiFlatFragment;

}  // namespace sp::runtime::shaders
