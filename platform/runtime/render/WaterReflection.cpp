#include "platform/runtime/render/WaterReflection.h"

#include <algorithm>
#include <cmath>

namespace sp::runtime {

using namespace sp::gl;

namespace {

// The mirror keeps what stands this far above the water: the quay walls meet
// their images at the waterline, and the sea itself stays out of its own mirror.
constexpr float kClipLift = 0.05f;
// How far the waves move the water's reads across the screen (-1 .. 1), with
// room to spare: the mirror is drawn that much wider than the water.
constexpr float kRippleReach = 0.1f;

}  // namespace

std::optional<MirrorView> mirrorView(const CameraFrame& c, float level) {
  const float clip = level + kClipLift;
  if (c.eye.y <= clip) return std::nullopt;
  Mat4 mirror;
  mirror.at(1, 1) = -1;
  mirror.at(1, 3) = 2 * level;
  Mat4 m = c.viewProj * mirror;
  // An oblique near plane (Lengyel's): the depth row becomes a * plane - w,
  // so the near plane is the water's; `a` puts the far plane past every
  // corner of the view whose image lies above the water, so none of the
  // mirror is lost. A view with no such corner does not see the water.
  float a = 0;
  for (int i = 0; i < 4; ++i) {
    Vec3 corner = c.eye + (c.forward + c.right * (i & 1 ? c.tanX : -c.tanX) +
                           c.up * (i & 2 ? c.tanY : -c.tanY)) *
                              c.farZ;
    float above = 2 * level - corner.y - clip;  // the corner's image over the plane
    if (above <= 0) continue;
    float bound = 2 * c.viewProj.toClip(corner).w / above;
    a = a > 0 ? std::min(a, bound) : bound;
  }
  if (a <= 0) return std::nullopt;
  const float plane[4] = {0, 1, 0, -clip};
  for (int col = 0; col < 4; ++col) m.at(2, col) = a * plane[col] - m.at(3, col);
  auto flip = [](Vec3 v) { return Vec3{v.x, -v.y, v.z}; };
  return MirrorView{
      m, {c.eye.x, 2 * level - c.eye.y, c.eye.z}, flip(c.forward), flip(c.right), flip(c.up)};
}

std::optional<ScreenRect> screenRect(const std::vector<Bounds>& areas, const Mat4& viewProj) {
  bool seen = false;
  ScreenRect r{1, 1, -1, -1};
  std::vector<ClipPoint> polygon, kept;
  for (const Bounds& a : areas) {
    float y = a.max.y;
    polygon = {viewProj.toClip({a.min.x, y, a.min.z}), viewProj.toClip({a.max.x, y, a.min.z}),
               viewProj.toClip({a.max.x, y, a.max.z}), viewProj.toClip({a.min.x, y, a.max.z})};
    // Cut to the view's six planes (w + x >= 0 and so on), edge by edge, so a
    // sea reaching behind the eye or off to the side covers only what it shows.
    for (int plane = 0; plane < 6 && !polygon.empty(); ++plane) {
      auto inside = [plane](const ClipPoint& p) {
        switch (plane) {
          case 0:
            return p.w + p.x;
          case 1:
            return p.w - p.x;
          case 2:
            return p.w + p.y;
          case 3:
            return p.w - p.y;
          case 4:
            return p.w + p.z;
          default:
            return p.w - p.z;
        }
      };
      kept.clear();
      for (size_t i = 0; i < polygon.size(); ++i) {
        const ClipPoint &p = polygon[i], &q = polygon[(i + 1) % polygon.size()];
        float dp = inside(p), dq = inside(q);
        if (dp >= 0) kept.push_back(p);
        if ((dp >= 0) == (dq >= 0)) continue;
        float t = dp / (dp - dq);
        kept.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t,
                        p.w + (q.w - p.w) * t});
      }
      polygon.swap(kept);
    }
    for (const ClipPoint& p : polygon) {
      if (p.w <= 0) continue;
      seen = true;
      r.x0 = std::min(r.x0, p.x / p.w), r.x1 = std::max(r.x1, p.x / p.w);
      r.y0 = std::min(r.y0, p.y / p.w), r.y1 = std::max(r.y1, p.y / p.w);
    }
  }
  if (!seen) return std::nullopt;
  r = {std::max(r.x0, -1.0f), std::max(r.y0, -1.0f), std::min(r.x1, 1.0f), std::min(r.y1, 1.0f)};
  if (r.x0 >= r.x1 || r.y0 >= r.y1) return std::nullopt;
  return r;
}

void WaterReflection::setMap(const CityMap& map) {
  clear();
  const auto water = static_cast<size_t>(MapShade::Water);
  for (const MapChunk& chunk : map.chunks) {
    const ShadeRun& run = chunk.runs[water];
    Bounds sea;
    uint32_t end = run.firstIndex + run.baseIndexCount + run.detailIndexCount + run.ledgeIndexCount;
    for (uint32_t i = run.firstIndex; i < end; ++i)
      sea.add(map.mesh.vertices[map.mesh.indices[i]].position);
    if (sea.empty()) continue;
    level_ = water_.empty() ? sea.max.y : std::max(level_, sea.max.y);
    water_.push_back(sea);
  }
}

void WaterReflection::clear() {
  water_.clear();
  level_ = 0;
  ready_ = false;
}

std::optional<MirrorView> WaterReflection::begin(const CameraFrame& camera, int windowWidth,
                                                 int windowHeight, float scale, bool outOfView) {
  ready_ = false;
  if (scale <= 0 || water_.empty()) return std::nullopt;
  std::optional<ScreenRect> rect = screenRect(water_, camera.viewProj);
  if (!rect && outOfView) rect = ScreenRect{};
  if (!rect) return std::nullopt;
  std::optional<MirrorView> view = mirrorView(camera, level_);
  if (!view) return std::nullopt;

  int w = std::max(1, static_cast<int>(static_cast<float>(windowWidth) * scale));
  int h = std::max(1, static_cast<int>(static_cast<float>(windowHeight) * scale));
  target_.bind(w, h, "water's mirror");
  auto pixel = [](float ndc, int size) {
    return std::clamp(static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * static_cast<float>(size))),
                      0, size);
  };
  int x0 = pixel(rect->x0 - kRippleReach, w), x1 = pixel(rect->x1 + kRippleReach, w) + 1;
  int y0 = pixel(rect->y0 - kRippleReach, h), y1 = pixel(rect->y1 + kRippleReach, h) + 1;
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, std::min(x1, w) - x0, std::min(y1, h) - y0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ready_ = true;
  return view;
}

void WaterReflection::end() { glDisable(GL_SCISSOR_TEST); }

}  // namespace sp::runtime
