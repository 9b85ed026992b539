#include "platform/runtime/render/SceneFlushes.h"

#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

SceneFlushes::SceneFlushes(bool softwareRasteriser, const QualitySettings& quality)
    : split_(softwareRasteriser && quality.shadowMapSize > 0) {}

void SceneFlushes::afterShade(MapShade shade) const {
  if (split_ && shade == MapShade::Pavement) gl::glFlush();
}

}  // namespace sp::runtime
