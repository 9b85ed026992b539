// The shapes the interface's pictures are painted from: signed distances in
// picture units (the picture spans 0 .. 1, y down) and a canvas that fills
// them, anti-aliased, over what is already painted. A shape's value changes
// no faster than the point moves (true of distances and of their minimum,
// maximum and rotation), which lets the canvas skip ahead outside it.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/Math.h"
#include "platform/runtime/text/TextRasterizer.h"

namespace sp::runtime::pictures {

// The colours every picture paints with: white and the gold of coins and stars.
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGold{1.0f, 0.8f, 0.2f, 1};
inline constexpr Color kGoldDark{0.82f, 0.55f, 0.08f, 1};

struct P {
  float x, y;
};
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline float len(P p) { return std::sqrt(p.x * p.x + p.y * p.y); }

using Shape = std::function<float(P)>;

inline Shape circle(P c, float r) {
  return [=](P p) { return len(p - c) - r; };
}
inline Shape box(P c, P half, float radius) {
  return [=](P p) {
    P q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    return len({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) -
           radius;
  };
}
inline Shape segment(P a, P b, float thickness) {
  return [=](P p) {
    P pa = p - a, ba = b - a;
    float t = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
    return len({pa.x - ba.x * t, pa.y - ba.y * t}) - thickness * 0.5f;
  };
}
// Any simple polygon, by the even-odd rule.
inline Shape polygon(std::vector<P> v) {
  return [v](P p) {
    float d = 1e9f, s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      P e = v[j] - v[i], w = p - v[i];
      float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
      d = std::min(d, len({w.x - e.x * t, w.y - e.y * t}));
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * d;
  };
}
inline Shape star(P c, float outer, float inner) {
  std::vector<P> v;
  for (int i = 0; i < 10; ++i) {
    float a =
        -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
    float r = i % 2 ? inner : outer;
    v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return polygon(v);
}
inline Shape ring(Shape s, float thickness) {
  return [=](P p) { return std::fabs(s(p)) - thickness * 0.5f; };
}
// The part of `s` right of x (arcs of sound waves).
inline Shape rightOf(Shape s, float x) {
  return [=](P p) { return std::max(s(p), x - p.x); };
}

class Canvas {
 public:
  Canvas(int size, Bitmap& out) : size_(size), out_(out) {
    out_.width = out_.height = size;
    out_.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  }
  // Paints the inside of `s` over what is there.
  void fill(const Shape& s, Color c) {
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        P p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size_),
            (static_cast<float>(y) + 0.5f) / static_cast<float>(size_)};
        float outside = s(p) * static_cast<float>(size_);  // pixels
        float cover = std::clamp(0.5f - outside, 0.0f, 1.0f) * c.a;
        if (cover <= 0) {
          // Every shape's distance changes by at most a pixel from one pixel to
          // the next, so the pixels nearer than `outside` - 0.5 are outside too:
          // a small shape costs its own width, not the picture's.
          if (outside > 1.5f) x += static_cast<int>(outside - 0.5f);
          continue;
        }
        uint8_t* px = &out_.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size_) +
                                  static_cast<size_t>(x)) *
                                 4];
        float below = static_cast<float>(px[3]) / 255.0f;
        float a = cover + below * (1 - cover);
        const float src[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) {
          float dst = static_cast<float>(px[k]) / 255.0f;
          px[k] = static_cast<uint8_t>(
              std::lround((src[k] * cover + dst * below * (1 - cover)) / a * 255.0f));
        }
        px[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
      }
  }

 private:
  int size_;
  Bitmap& out_;
};

}  // namespace sp::runtime::pictures
