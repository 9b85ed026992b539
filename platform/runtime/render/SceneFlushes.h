// Where a software rasteriser is handed the scene before it is whole.
//
// Mesa's llvmpipe shades the vertices of every draw and sorts its triangles
// into screen tiles on the thread that issues it; its raster threads fill the
// tiles only once the work is flushed. Flushed once within the scene, the
// raster threads fill what came before while the issuing thread works through
// what comes after, where otherwise the two take turns.
//
// The split comes after the paved ground: before it lie most of the pixels
// (the car, walls, kerbs, roads, paving), after it the grass and sand in
// pieces, the sea and the props. A flush starts a new batch, and that has a
// cost of its own: flushes after the objects, before the props or after the
// sky measured slower than none, and a second split bought nothing on top.
// It pays on the levels lit at every pixel (High, Ultra: 3 to 12 % on the
// city and the desert, nothing lost on the seaport); on the vertex-lit ones
// it came out even at Medium and slower at Low, since the props behind the
// buildings are left out (BM_SceneSplit, docs/benchmarks.md). A GPU's driver
// sends its work on by itself, and a flush within a frame only costs there:
// on a GPU it never flushes.
//
//   SceneFlushes flushes = SceneFlushes::forLevel(softwareRasteriser, quality);
//   in the view's own pass, after each map shade:  flushes.afterShade(shade);
#pragma once

#include "platform/runtime/render/MapShade.h"
#include "platform/runtime/render/QualitySettings.h"

namespace sp::runtime {

class SceneFlushes {
 public:
  // The scene whole, flushed only once it is done.
  static SceneFlushes none() { return SceneFlushes(false); }
  // Split once, after the paved ground.
  static SceneFlushes afterPavedGround() { return SceneFlushes(true); }
  // The one that pays for the level on that rasteriser.
  static SceneFlushes forLevel(bool softwareRasteriser, const QualitySettings& quality);

  SceneFlushes() = default;

  // The shade's chunks in view are drawn; hands the scene on if it is the split.
  void afterShade(MapShade shade) const;

 private:
  explicit SceneFlushes(bool split) : split_(split) {}

  bool split_ = false;
};

}  // namespace sp::runtime
