#include "platform/runtime/render/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/Math.h"

namespace sp::runtime {
namespace {

struct P {
  float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float len(P p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Signed distances in picture units (the picture spans 0 .. 1, y down).
using Shape = std::function<float(P)>;

Shape circle(P c, float r) {
  return [=](P p) { return len(p - c) - r; };
}
Shape box(P c, P half, float radius) {
  return [=](P p) {
    P q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    return len({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) -
           radius;
  };
}
Shape segment(P a, P b, float thickness) {
  return [=](P p) {
    P pa = p - a, ba = b - a;
    float t = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
    return len({pa.x - ba.x * t, pa.y - ba.y * t}) - thickness * 0.5f;
  };
}
// Any simple polygon, by the even-odd rule.
Shape polygon(std::vector<P> v) {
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
Shape star(P c, float outer, float inner) {
  std::vector<P> v;
  for (int i = 0; i < 10; ++i) {
    float a =
        -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
    float r = i % 2 ? inner : outer;
    v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return polygon(v);
}
Shape ring(Shape s, float thickness) {
  return [=](P p) { return std::fabs(s(p)) - thickness * 0.5f; };
}
// The part of `s` right of x (arcs of sound waves).
Shape rightOf(Shape s, float x) {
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
        float cover = std::clamp(0.5f - s(p) * static_cast<float>(size_), 0.0f, 1.0f) * c.a;
        if (cover <= 0) continue;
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

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1};
constexpr Color kGoldDark{0.82f, 0.55f, 0.08f, 1};
constexpr Color kGoldLight{1.0f, 0.93f, 0.55f, 1};

void quavers(Canvas& c) {
  c.fill(circle({0.3f, 0.74f}, 0.11f), kWhite);
  c.fill(circle({0.7f, 0.66f}, 0.11f), kWhite);
  c.fill(segment({0.39f, 0.74f}, {0.39f, 0.24f}, 0.06f), kWhite);
  c.fill(segment({0.79f, 0.66f}, {0.79f, 0.16f}, 0.06f), kWhite);
  c.fill(polygon({{0.36f, 0.2f}, {0.82f, 0.1f}, {0.82f, 0.22f}, {0.36f, 0.32f}}), kWhite);
}

void speaker(Canvas& c) {
  c.fill(box({0.2f, 0.5f}, {0.08f, 0.12f}, 0.02f), kWhite);
  c.fill(polygon({{0.24f, 0.38f}, {0.46f, 0.18f}, {0.46f, 0.82f}, {0.24f, 0.62f}}), kWhite);
}

void trophy(Canvas& c) {
  c.fill(ring(circle({0.2f, 0.36f}, 0.1f), 0.05f), kGoldDark);
  c.fill(ring(circle({0.8f, 0.36f}, 0.1f), 0.05f), kGoldDark);
  c.fill(polygon({{0.22f, 0.16f},
                  {0.78f, 0.16f},
                  {0.7f, 0.5f},
                  {0.56f, 0.6f},
                  {0.44f, 0.6f},
                  {0.3f, 0.5f}}),
         kGold);
  c.fill(box({0.5f, 0.68f}, {0.05f, 0.09f}, 0.0f), kGoldDark);
  c.fill(box({0.5f, 0.82f}, {0.2f, 0.06f}, 0.02f), kGold);
  c.fill(star({0.5f, 0.34f}, 0.11f, 0.05f), kGoldLight);
}

void ratingStar(Canvas& c, bool full) {
  Shape s = star({0.5f, 0.54f}, 0.46f, 0.2f);
  if (full) {
    c.fill(s, kGoldDark);
    c.fill(star({0.5f, 0.54f}, 0.38f, 0.165f), kGold);
  } else {
    c.fill(s, {0.12f, 0.12f, 0.14f, 0.55f});
    c.fill(ring(s, 0.035f), {0.75f, 0.75f, 0.78f, 1});
  }
}

}  // namespace

bool PicturePainter::paint(std::string_view name, int size, Bitmap& out) {
  Bitmap bitmap;
  Canvas c(size, bitmap);
  if (name == "checkmark") {
    c.fill(segment({0.18f, 0.52f}, {0.42f, 0.76f}, 0.13f), kWhite);
    c.fill(segment({0.42f, 0.76f}, {0.84f, 0.26f}, 0.13f), kWhite);
  } else if (name == "musicOn" || name == "musicOnSprite") {
    quavers(c);
  } else if (name == "musicOff" || name == "musicOffSprite") {
    quavers(c);
    c.fill(segment({0.12f, 0.12f}, {0.88f, 0.88f}, 0.08f), kWhite);
  } else if (name == "soundOnSprite") {
    speaker(c);
    for (float r : {0.16f, 0.28f})
      c.fill(rightOf(ring(circle({0.46f, 0.5f}, r), 0.06f), 0.52f), kWhite);
  } else if (name == "soundOffSprite") {
    speaker(c);
    c.fill(segment({0.6f, 0.36f}, {0.86f, 0.64f}, 0.07f), kWhite);
    c.fill(segment({0.6f, 0.64f}, {0.86f, 0.36f}, 0.07f), kWhite);
  } else if (name == "rewardCash") {
    c.fill(box({0.5f, 0.5f}, {0.46f, 0.27f}, 0.04f), {0.2f, 0.55f, 0.25f, 1});
    c.fill(ring(box({0.5f, 0.5f}, {0.39f, 0.2f}, 0.02f), 0.025f), {0.55f, 0.85f, 0.55f, 1});
    c.fill(circle({0.5f, 0.5f}, 0.12f), {0.55f, 0.85f, 0.55f, 1});
    c.fill(circle({0.5f, 0.5f}, 0.07f), {0.2f, 0.55f, 0.25f, 1});
  } else if (name == "rewardGold") {
    c.fill(circle({0.5f, 0.5f}, 0.44f), kGoldDark);
    c.fill(circle({0.5f, 0.5f}, 0.37f), kGold);
    c.fill(star({0.5f, 0.52f}, 0.22f, 0.1f), kGoldLight);
  } else if (name == "achNor" || name == "achOther") {
    trophy(c);
    if (name == "achOther") {
      c.fill(circle({0.82f, 0.18f}, 0.15f), kWhite);
      c.fill(circle({0.82f, 0.18f}, 0.12f), {0.9f, 0.12f, 0.1f, 1});
    }
  } else if (name == "starFull" || name == "starEmpty") {
    ratingStar(c, name == "starFull");
  } else {
    return false;
  }
  out = std::move(bitmap);
  return true;
}

}  // namespace sp::runtime
