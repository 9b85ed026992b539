/*
 * Maps a level number to a fixed row of render settings and picks a starting level by searching
 * the GL renderer's name.
 */
#include "platform/runtime/render/QualitySettings.h"

#include <algorithm>

namespace sp::runtime {

QualitySettings QualitySettings::forLevel(int level) {
  // Clamping leaves default to mean level 3 alone: -5 gives Low, 9 gives Ultra.
  switch (std::clamp(level, 0, kLevels - 1)) {
    case 0:
      // Values follow the struct's field order, so inserting a field there means editing all four
      // rows.
      return {0, "Low", 170, 200, 0, 0, 0, 1.0f, 70, 0, false, 1, true, false, 0, 25};
    case 1:
      return {1, "Medium", 260, 300, 768, 60, 0, 1.0f, 110, 0, false, 1, true, false, 0, 45};
    case 2:
      return {2, "High", 480, 520, 1280, 80, 0, 0.6f, 220, 100, true, 2, false, true, 0.5f, 55};
    default:
      return {3, "Ultra", 700, 750, 1600, 100, 0, 0.62f, 300, 140, true, 3, false, true, 0.6f, 65};
  }
}

int QualitySettings::startingLevel(std::string_view glRenderer) {
  return softwareRasteriser(glRenderer) ? 0 : 2;
}

bool QualitySettings::softwareRasteriser(std::string_view glRenderer) {
  for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
    if (glRenderer.find(software) != std::string_view::npos) return true;
  return false;
}

}  // namespace sp::runtime
