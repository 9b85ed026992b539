#include "platform/runtime/render/ScreenCover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sp::runtime {

float ScreenCover::heightAt(const std::vector<Point>& chain, float x) {
  for (size_t i = 1; i < chain.size(); ++i) {
    if (x > chain[i].x) continue;
    Point a = chain[i - 1], b = chain[i];
    float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
    return a.y + (b.y - a.y) * t;
  }
  return chain.back().y;
}

void ScreenCover::begin(const Mat4& viewProj, Vec3 eye, float nearZ, int targetHeight) {
  viewProj_ = viewProj;
  eye_ = eye;
  near_ = nearZ;
  margin_ = 4.0f / static_cast<float>(std::max(targetHeight, 1));
  for (auto& b : bands_) b.clear();
  sorted_ = true;
}

bool ScreenCover::nearEye(const SolidBox& box) const {
  // Within a metre of its walls or inside: the near plane may cut through
  // them on the screen, and what it cuts open shows what lies behind.
  constexpr float kRoom = 1.0f;
  if (eye_.y < box.foot[0].y - kRoom || eye_.y > box.top + kRoom) return false;
  Vec3 middle = (box.foot[0] + box.foot[1] + box.foot[2] + box.foot[3]) * 0.25f;
  for (size_t i = 0; i < 4; ++i) {
    Vec3 a = box.foot[i], b = box.foot[(i + 1) % 4];
    Vec3 out{b.z - a.z, 0, a.x - b.x};
    if (dot(out, middle - a) > 0) out = out * -1.0f;
    float length = out.length();
    if (length > 0 && dot(eye_ - a, out) / length > kRoom) return false;
  }
  return true;
}

void ScreenCover::add(const SolidBox& box) {
  if (nearEye(box)) return;
  std::array<Vec3, 8> corner;
  for (size_t i = 0; i < 4; ++i) {
    corner[i] = box.foot[i];
    corner[i + 4] = {box.foot[i].x, box.top, box.foot[i].z};
  }
  std::array<ClipPoint, 8> clip;
  for (size_t i = 0; i < 8; ++i) clip[i] = viewProj_.toClip(corner[i]);

  // The box's outline on the screen: its corners in front of the near plane
  // and where its edges cross it, as the rasteriser clips them.
  std::vector<Point>& points = outline_;
  points.clear();
  float far = 0;
  auto keep = [&](ClipPoint c) {
    points.push_back({c.x / c.w, c.y / c.w});
    far = std::max(far, c.w);
  };
  for (const ClipPoint& c : clip)
    if (c.w >= near_) keep(c);
  if (points.size() == 8 || points.empty()) {
    // Whole or wholly behind the eye: no edge crosses.
  } else {
    for (size_t i = 0; i < 4; ++i)
      for (auto [a, b] :
           {std::pair{i, (i + 1) % 4}, std::pair{i + 4, (i + 1) % 4 + 4}, std::pair{i, i + 4}}) {
        ClipPoint p = clip[a], q = clip[b];
        if ((p.w >= near_) == (q.w >= near_)) continue;
        float t = (near_ - p.w) / (q.w - p.w);
        keep({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, 0, near_});
      }
  }
  if (points.size() < 3) return;

  // Its convex hull's lower and upper chains, left to right.
  std::sort(points.begin(), points.end(),
            [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Point>& lower = lower_;
  std::vector<Point>& upper = upper_;
  lower.clear();
  upper.clear();
  auto turn = [](Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  for (Point p : points) {
    while (lower.size() >= 2 && turn(lower[lower.size() - 2], lower.back(), p) <= 0)
      lower.pop_back();
    lower.push_back(p);
    while (upper.size() >= 2 && turn(upper[upper.size() - 2], upper.back(), p) >= 0)
      upper.pop_back();
    upper.push_back(p);
  }
  float left = points.front().x, right = points.back().x;
  if (right - left <= 0) return;

  for (int b = 0; b < kBands; ++b) {
    float x0 = bandLeft(b), x1 = bandLeft(b + 1);
    if (x0 < left || x1 > right) continue;
    float bottom = std::max(heightAt(lower, x0), heightAt(lower, x1)) + margin_;
    float top = std::min(heightAt(upper, x0), heightAt(upper, x1)) - margin_;
    if (top <= bottom) continue;
    bands_[static_cast<size_t>(b)].push_back({bottom, top, far});
    sorted_ = false;
  }
}

void ScreenCover::sortSpans() const {
  if (sorted_) return;
  for (auto& spans : bands_)
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.bottom < b.bottom; });
  sorted_ = true;
}

float ScreenCover::reach(int band, float from, float nearerThan) const {
  sortSpans();
  float covered = from;
  // In order of their bottoms: once one starts above what is covered, so do all after it.
  for (const Span& s : bands_[static_cast<size_t>(band)]) {
    if (s.bottom > covered) break;
    if (s.far < nearerThan) covered = std::max(covered, s.top);
  }
  return covered;
}

float ScreenCover::coveredUpTo(int band, float from) const {
  return reach(band, from, std::numeric_limits<float>::infinity());
}

bool ScreenCover::hides(Vec3 centre, float radius) const {
  Vec3 reach{radius, radius, radius};
  return hides(Bounds{centre - reach, centre + reach});
}

bool ScreenCover::hides(const Bounds& box) const {
  // The corners from one projected corner and the projected edges: the view
  // weighs thousands of boxes a frame, and clip space is linear in the point.
  const ClipPoint first = viewProj_.toClip(box.min);
  const Vec3 size = box.max - box.min;
  auto edge = [&](int axis, float length) {
    return ClipPoint{viewProj_.at(0, axis) * length, viewProj_.at(1, axis) * length, 0,
                     viewProj_.at(3, axis) * length};
  };
  const ClipPoint along[3] = {edge(0, size.x), edge(1, size.y), edge(2, size.z)};
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, nearest = 1e30f;
  for (int i = 0; i < 8; ++i) {
    ClipPoint c = first;
    for (int axis = 0; axis < 3; ++axis)
      if (i & (1 << axis)) {
        c.x += along[axis].x;
        c.y += along[axis].y;
        c.w += along[axis].w;
      }
    if (c.w < near_) return false;
    x0 = std::min(x0, c.x / c.w);
    x1 = std::max(x1, c.x / c.w);
    y0 = std::min(y0, c.y / c.w);
    y1 = std::max(y1, c.y / c.w);
    nearest = std::min(nearest, c.w);
  }
  x0 = std::max(x0, -1.0f);
  x1 = std::min(x1, 1.0f);
  y0 = std::max(y0, -1.0f);
  y1 = std::min(y1, 1.0f);
  if (x0 >= x1 || y0 >= y1) return true;  // off the screen
  // The bands the box's columns reach into; one more at an edge is only the safer.
  auto band = [](float x) { return (x + 1.0f) * 0.5f * static_cast<float>(kBands); };
  int last = std::min(static_cast<int>(std::ceil(band(x1))), kBands) - 1;
  for (int b = std::max(static_cast<int>(std::floor(band(x0))), 0); b <= last; ++b)
    if (reach(b, y0, nearest) < y1) return false;
  return true;
}

}  // namespace sp::runtime
