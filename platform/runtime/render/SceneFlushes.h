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
// sky measured slower than none, a second split bought nothing on top, and at
// Low, since the props behind buildings are left out, the split no longer
// pays either. With the sun's shadows (Medium up) it does (docs/benchmarks.md).
// A GPU's driver sends its work on by itself, and a flush within a frame only
// costs there: on a GPU it never flushes.
//
//   SceneFlushes flushes(softwareRasteriser, quality);
//   in the view's own pass, after each map shade:  flushes.afterShade(shade);
#pragma once

#include "platform/runtime/render/MapShade.h"
#include "platform/runtime/render/QualitySettings.h"

namespace sp::runtime {

class SceneFlushes {
 public:
  SceneFlushes() = default;
  SceneFlushes(bool softwareRasteriser, const QualitySettings& quality);

  // The shade's chunks in view are drawn; hands the scene on if it is the split.
  void afterShade(MapShade shade) const;

 private:
  bool split_ = false;
};

}  // namespace sp::runtime
