/*
 * Chooses whether the scene is flushed early: a software rasteriser without vertex lighting gets
 * one split, after Pavement; others get none.
 */
#include "platform/runtime/render/SceneFlushes.h"

#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

SceneFlushes SceneFlushes::forLevel(bool softwareRasteriser, const QualitySettings& quality) {
  return softwareRasteriser && !quality.vertexLighting ? afterPavedGround() : none();
}

void SceneFlushes::afterShade(MapShade shade) const {
  if (split_ && shade == MapShade::Pavement) gl::glFlush();
}

}  // namespace sp::runtime
