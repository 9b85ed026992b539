/*
 * Decides when a square centred on a drawn point must follow a wanted one, and puts new centres on
 * a coarse grid.
 */
#include "platform/runtime/render/ShadowSquare.h"

#include <algorithm>
#include <cmath>

namespace sp::runtime {

ShadowSquare::ShadowSquare(float halfSide, int texels)
    : halfSide_(halfSide), texel_(2 * halfSide / static_cast<float>(std::max(texels, 1))) {
  // A whole number of texels, at least one: halfSide 60 with 1200 texels gives texel 0.1 and a
  // step of 100 texels, 10 units.
  step_ = std::max(std::round(halfSide / 6 / texel_), 1.0f) * texel_;
}

LightPoint ShadowSquare::snapped(LightPoint p) const {
  return {std::round(p.x / step_) * step_, std::round(p.y / step_) * step_};
}

ShadowSquare::Plan ShadowSquare::plan(std::optional<LightPoint> drawn, LightPoint wanted) const {
  if (!drawn) return {Move::AtOnce, snapped(wanted)};
  // The larger axis counts: with halfSide 60, up to 20 stays, up to 40 spreads, beyond is at once.
  float away = std::max(std::abs(wanted.x - drawn->x), std::abs(wanted.y - drawn->y));
  if (away > halfSide_ * 2 / 3) return {Move::AtOnce, snapped(wanted)};
  if (away > halfSide_ / 3) return {Move::Spread, snapped(wanted)};
  return {Move::Stay, *drawn};
}

}  // namespace sp::runtime
