// What each quality level (0 "Low", 1 "Medium", 2 "High", 3 "Ultra") turns on.
//
// Low is sized for software rasterisers and old phones: a short draw
// distance hidden by fog, blob shadows and light worked out at the vertices:
// a software rasteriser's time goes almost all into pixels, so the props
// (lamps, trees, bollards, rocks), thin and cheap to fill, stay on, and
// buildings keep their ledges and parapets near the road. The car's wheels
// and the gates are as round as Medium's: a few dozen triangles more, of
// pixels drawn anyway, where a rounded wheel is the first thing a player sees.
// Medium keeps the vertex light and adds a small shadow map read once a
// pixel, unfiltered, at the window's resolution (the stretch from a smaller
// one costs a software rasteriser more than the pixels it saves, FrameTarget.h);
// High adds clouds and lights every pixel (windows, paving, the sea) at a lower
// internal resolution, with a sharper shadow, and
// the sea mirrors the scene (WaterReflection.h) from a quarter of the
// window's pixels; Ultra draws furthest, casts shadows furthest and softest
// (a map of about High's texels a metre over a wider square) and at the
// highest internal resolution, its mirror sharper. Each level costs more than
// the one below it.
#pragma once

#include <string_view>

namespace sp::runtime {

struct QualitySettings {
  int level = 0;
  const char* name = "Low";
  float drawDistance = 0;  // metres; map chunks and objects past it are skipped
  float fogDistance = 0;   // where the fog has all but swallowed the scene
  int shadowMapSize = 0;   // texels a side; 0 for blob shadows only
  float shadowRange = 0;   // half the side of the sun's kept square round the car (SunShadows.h)
  int msaaSamples = 0;
  float renderScale = 1;     // of the window, for the 3D scene; never with multisampling
  float detailDistance = 0;  // metres; past it a chunk's buildings are plain boxes
  // Metres, within the detail distance; past it the floor ledges, a long thin
  // band of under a pixel or two there, are left out. Where the facades are
  // lit at the vertices they paint their ledges and draw none.
  float ledgeDistance = 0;
  bool clouds = false;
  int meshDetail = 0;           // MeshLibrary detail: how round wheels and gates are
  bool vertexLighting = false;  // lit at the vertices: no ground grain, window pattern or highlight
  bool smoothShadows = false;   // filtered shadow-map reads: soft edges, four times the reads
  float reflectionScale = 0;    // of the window, for the sea's mirror of the scene; 0 for none
  // Metres; the props within it are drawn rounder (MapProps::nearModel).
  float nearPropDistance = 0;

  static constexpr int kLevels = 4;
  // Levels outside 0 .. 3 clamp to the nearest.
  static QualitySettings forLevel(int level);
  // The level a fresh start uses on this GL renderer: "Low" on software
  // rasterisers (llvmpipe, softpipe, SwiftShader), which draw the others at a
  // few frames a second; "High" on real graphics hardware.
  static int startingLevel(std::string_view glRenderer);
  // Whether the GL renderer draws on the CPU (llvmpipe, softpipe, SwiftShader).
  static bool softwareRasteriser(std::string_view glRenderer);
};

}  // namespace sp::runtime
