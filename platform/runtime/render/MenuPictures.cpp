/*
 * Paints a menu picture by comparing its name with a chain of literals and filling shapes on the
 * canvas, in coordinates that run from 0 to 1 with y growing downwards. The larger subjects, and
 * those that several names share, have functions of their own, which paint calls with the colours
 * and sizes that differ. Fills are laid in order, so backgrounds and bodies must come before the
 * details on top of them. An unknown name paints nothing and returns false.
 */
#include "platform/runtime/render/MenuPictures.h"

#include <array>
#include <functional>
#include <map>
#include <string>

// The shapes are drawn in the pictures' own namespace, where their words are
// at hand without a using-directive that would reach other files built with this one.
namespace sp::runtime::pictures {
namespace {

constexpr Color kSoft{1, 1, 1, 0.35f};
constexpr Color kIconAccent{1.0f, 0.55f, 0.15f, 1};
constexpr Color kDark{0.1f, 0.12f, 0.16f, 1};
constexpr Color kSwatchRim{0.85f, 0.87f, 0.9f, 0.9f};

// A shape gives a negative value inside itself, so the smaller of two values is negative wherever
// either shape covers the point: -0.1 and 0.3 give -0.1, inside. The lambda holds copies, so the
// result can be returned and joined again, as gear does.
Shape unite(Shape a, Shape b) {
  return [=](P p) { return std::min(a(p), b(p)); };
}
// Negating b turns it inside out, so the larger value is negative only inside a and outside b. A
// point at -0.1 in a and -0.05 in b gives 0.05 and is cut away.
Shape cut(Shape a, Shape b) {
  return [=](P p) { return std::max(a(p), -b(p)); };
}

// Icons leave the bottom third of a tab for its label.
void house(Canvas& c, Color k) {
  c.fill(polygon({{0.5f, 0.1f}, {0.86f, 0.4f}, {0.14f, 0.4f}}), k);
  // The doorway is a hole, not a dark fill, so whatever lies behind the icon shows through. It
  // reaches down to 0.66, past the wall's foot at 0.64, so no sill is left under it.
  c.fill(cut(box({0.5f, 0.5f}, {0.27f, 0.14f}, 0.02f), box({0.5f, 0.56f}, {0.07f, 0.1f}, 0.02f)),
         k);
}
void flag(Canvas& c, Color k) {
  c.fill(segment({0.24f, 0.1f}, {0.24f, 0.66f}, 0.05f), k);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      // Odd squares take the same colour at 0.3 alpha rather than a second colour, so the chequer
      // follows the tab's state.
      bool on = (row + col) % 2 == 0;
      // The centres lie 0.12 apart and each square is 0.06 to either side, so neighbours just
      // touch.
      P at{0.34f + static_cast<float>(col) * 0.12f, 0.16f + static_cast<float>(row) * 0.12f};
      c.fill(box(at, {0.06f, 0.06f}, 0.0f), on ? k : Color{k.r, k.g, k.b, 0.3f});
    }
}
void carSide(Canvas& c, Color k, float y = 0.4f, float scale = 1) {
  // Scales about the middle in x and about the line y in height, so the car stays centred at any
  // size: at scale 0.8 its tail at 0.08 moves to 0.164.
  auto at = [&](float x, float dy) { return P{0.5f + (x - 0.5f) * scale, y + dy * scale}; };
  c.fill(polygon({at(0.08f, 0.08f), at(0.1f, -0.02f), at(0.3f, -0.05f), at(0.4f, -0.17f),
                  at(0.68f, -0.17f), at(0.8f, -0.05f), at(0.92f, -0.02f), at(0.92f, 0.08f)}),
         k);
  c.fill(polygon({at(0.43f, -0.13f), at(0.53f, -0.13f), at(0.53f, -0.05f), at(0.36f, -0.05f)}),
         kDark);
  c.fill(polygon({at(0.57f, -0.13f), at(0.66f, -0.13f), at(0.75f, -0.05f), at(0.57f, -0.05f)}),
         kDark);
  for (float x : {0.27f, 0.73f}) {
    // The lambda only moves points, so each radius is scaled here by hand. The dark disc is larger
    // than the one above it and leaves a tyre that parts the wheel from the body.
    c.fill(circle(at(x, 0.09f), 0.085f * scale), kDark);
    c.fill(circle(at(x, 0.09f), 0.055f * scale), k);
  }
}
void gear(Canvas& c, Color k) {
  P mid{0.5f, 0.38f};
  Shape teeth = circle(mid, 0.2f);
  // Eight teeth stand 45 degrees apart. Each starts 0.12 from the centre, well within the 0.2
  // disc, so it joins without a gap, and runs out to 0.27.
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
    P d{std::cos(a), std::sin(a)};
    teeth = unite(teeth, segment({mid.x + d.x * 0.12f, mid.y + d.y * 0.12f},
                                 {mid.x + d.x * 0.27f, mid.y + d.y * 0.27f}, 0.1f));
  }
  // The hole is cut last, from the joined shape; its radius of 0.09 is less than the 0.12 where
  // the teeth begin.
  c.fill(cut(teeth, circle(mid, 0.09f)), k);
}
// Draws nothing for a name it does not list and does not say so. The list in paint that decides
// the return value must be kept in step with this one.
void tab(Canvas& c, std::string_view name, Color k) {
  if (name == "tabHome") house(c, k);
  if (name == "tabCareer") flag(c, k);
  if (name == "tabGarage") carSide(c, k, 0.4f, 0.95f);
  if (name == "tabOptions") gear(c, k);
}

void arrow(Canvas& c, bool left) {
  float s = left ? 1.0f : -1.0f;
  // Leaves x alone for a left arrow and mirrors it about 0.5 for a right one: the tip at 0.34
  // moves to 0.66.
  auto x = [&](float v) { return 0.5f - (0.5f - v) * s; };
  c.fill(segment({x(0.34f), 0.5f}, {x(0.64f), 0.2f}, 0.11f), kWhite);
  c.fill(segment({x(0.34f), 0.5f}, {x(0.64f), 0.8f}, 0.11f), kWhite);
}
void lock(Canvas& c) {
  // The shackle comes first, as its lower end at about 0.54 has to vanish behind the body, which
  // starts at 0.41.
  c.fill(ring(box({0.5f, 0.34f}, {0.17f, 0.2f}, 0.17f), 0.08f), {0.85f, 0.86f, 0.9f, 1});
  c.fill(box({0.5f, 0.64f}, {0.3f, 0.23f}, 0.06f), kGold);
  // Inset by 0.04 on every side, so the gold below is left showing as a border.
  c.fill(box({0.5f, 0.64f}, {0.26f, 0.19f}, 0.05f), kGoldDark);
  c.fill(circle({0.5f, 0.6f}, 0.06f), kDark);
  c.fill(segment({0.5f, 0.6f}, {0.5f, 0.74f}, 0.05f), kDark);
}
void clock(Canvas& c) {
  c.fill(ring(circle({0.5f, 0.52f}, 0.34f), 0.07f), kWhite);
  c.fill(box({0.5f, 0.13f}, {0.07f, 0.04f}, 0.01f), kWhite);
  c.fill(segment({0.5f, 0.52f}, {0.5f, 0.3f}, 0.06f), kWhite);
  c.fill(segment({0.5f, 0.52f}, {0.66f, 0.6f}, 0.06f), kWhite);
}
void parkSign(Canvas& c) {
  c.fill(box({0.5f, 0.5f}, {0.36f, 0.36f}, 0.08f), {0.15f, 0.4f, 0.9f, 1});
  c.fill(ring(box({0.5f, 0.5f}, {0.31f, 0.31f}, 0.06f), 0.03f), kWhite);
  c.fill(segment({0.4f, 0.28f}, {0.4f, 0.74f}, 0.09f), kWhite);
  // The box reaches to x 0.46 and takes off the ring's left side, leaving the bowl of a P beside
  // the stem.
  c.fill(cut(ring(circle({0.52f, 0.4f}, 0.11f), 0.08f), box({0.36f, 0.4f}, {0.1f, 0.2f}, 0)),
         kWhite);
}
// Two soft tracks, one 0.1 below the other, that fall away to the left from their end at x 0.7.
void driftMarks(Canvas& c, float y) {
  for (float d : {0.0f, 0.1f}) {
    std::vector<P> arc;
    for (int i = 0; i <= 8; ++i) {
      float t = static_cast<float>(i) / 8;
      // The square makes the curve flatten out to the right: it lies 0.25 below its end height at
      // t 0, 0.0625 below at t 0.5 and level at t 1.
      arc.push_back({0.1f + t * 0.6f, y + d + 0.25f * (1 - t) * (1 - t)});
    }
    // Starts at 1 because each piece reaches back to the point before: nine points make eight
    // pieces.
    for (size_t i = 1; i < arc.size(); ++i) c.fill(segment(arc[i - 1], arc[i], 0.035f), kSoft);
  }
}
// Covers the whole canvas, so a map calls it before anything else. The horizon at y 0.7 is the
// line the maps set their subjects on.
void skyline(Canvas& c, Color sky, Color ground) {
  c.fill(box({0.5f, 0.35f}, {0.5f, 0.35f}, 0), sky);
  c.fill(box({0.5f, 0.85f}, {0.5f, 0.15f}, 0), ground);
}
void cityMap(Canvas& c) {
  skyline(c, {0.35f, 0.55f, 0.85f, 1}, {0.25f, 0.27f, 0.3f, 1});
  const float heights[] = {0.3f, 0.45f, 0.25f, 0.55f, 0.38f, 0.5f, 0.28f};
  for (int i = 0; i < 7; ++i) {
    float x = 0.08f + static_cast<float>(i) * 0.14f, h = heights[i];
    // A box is given by its centre and half its size, so lifting the centre by half the height
    // keeps every foot on the horizon: 0.3 high spans 0.4 to 0.7.
    c.fill(box({x, 0.7f - h * 0.5f}, {0.06f, h * 0.5f}, 0.01f), {0.2f, 0.24f, 0.32f, 1});
    // Rows start 0.06 under the roof and stop short of the ground, so taller buildings get more of
    // them; one 0.3 high gets three, at 0.46, 0.54 and 0.62.
    for (float wy = 0.7f - h + 0.06f; wy < 0.66f; wy += 0.08f)
      c.fill(box({x, wy}, {0.025f, 0.015f}, 0), {1.0f, 0.85f, 0.45f, 0.9f});
  }
  c.fill(box({0.5f, 0.85f}, {0.5f, 0.015f}, 0), {1, 1, 1, 0.7f});
}
void seaportMap(Canvas& c) {
  skyline(c, {0.5f, 0.72f, 0.92f, 1}, {0.1f, 0.35f, 0.6f, 1});
  c.fill(box({0.3f, 0.66f}, {0.3f, 0.05f}, 0), {0.45f, 0.45f, 0.48f, 1});
  const Color boxes[] = {{0.85f, 0.25f, 0.15f, 1}, {0.15f, 0.5f, 0.8f, 1}, {0.2f, 0.65f, 0.3f, 1}};
  // Their lower edge, 0.56 + 0.05, is the quay's top at 0.61, so they stand on it.
  for (int i = 0; i < 3; ++i)
    c.fill(box({0.12f + static_cast<float>(i) * 0.15f, 0.56f}, {0.065f, 0.05f}, 0.005f), boxes[i]);
  c.fill(segment({0.72f, 0.7f}, {0.72f, 0.2f}, 0.04f), {0.95f, 0.7f, 0.1f, 1});
  c.fill(segment({0.6f, 0.22f}, {0.95f, 0.22f}, 0.04f), {0.95f, 0.7f, 0.1f, 1});
  c.fill(segment({0.9f, 0.22f}, {0.9f, 0.45f}, 0.015f), kWhite);
  for (float y : {0.8f, 0.9f}) c.fill(segment({0.55f, y}, {0.95f, y}, 0.015f), kSoft);
}
void desertMap(Canvas& c) {
  skyline(c, {0.95f, 0.7f, 0.4f, 1}, {0.85f, 0.65f, 0.35f, 1});
  c.fill(circle({0.72f, 0.3f}, 0.12f), {1.0f, 0.92f, 0.6f, 1});
  // The dunes are circles centred on or below the bottom edge, so only their caps show: this one
  // rises to 0.58 and hides part of the horizon.
  c.fill(circle({0.25f, 1.0f}, 0.42f), {0.78f, 0.55f, 0.28f, 1});
  c.fill(circle({0.8f, 1.05f}, 0.38f), {0.72f, 0.5f, 0.25f, 1});
  c.fill(segment({0.2f, 0.72f}, {0.2f, 0.42f}, 0.06f), {0.2f, 0.5f, 0.25f, 1});
  c.fill(segment({0.2f, 0.58f}, {0.12f, 0.5f}, 0.05f), {0.2f, 0.5f, 0.25f, 1});
  c.fill(segment({0.2f, 0.52f}, {0.28f, 0.45f}, 0.05f), {0.2f, 0.5f, 0.25f, 1});
}
void wheel(Canvas& c, P mid, float r) {
  c.fill(ring(circle(mid, r), r * 0.25f), kWhite);
  c.fill(circle(mid, r * 0.22f), kWhite);
  // The angles are in radians, about a third of a turn apart. With sine for x and cosine for y,
  // the spoke at 0 points straight down.
  for (float a : {0.0f, 2.1f, 4.2f})
    c.fill(segment(mid, {mid.x + std::sin(a) * r, mid.y + std::cos(a) * r}, r * 0.2f), kWhite);
}
void phone(Canvas& c, float tilt) {
  P mid{0.5f, 0.5f};
  // Turns a corner about the canvas centre by tilt radians. As y grows downwards, a negative tilt
  // lifts the right end.
  auto turn = [&](P p) {
    float s = std::sin(tilt), co = std::cos(tilt);
    return P{mid.x + (p.x - mid.x) * co - (p.y - mid.y) * s,
             mid.y + (p.x - mid.x) * s + (p.y - mid.y) * co};
  };
  c.fill(polygon({turn({0.14f, 0.32f}), turn({0.86f, 0.32f}), turn({0.86f, 0.68f}),
                  turn({0.14f, 0.68f})}),
         kWhite);
  c.fill(
      polygon({turn({0.2f, 0.37f}), turn({0.8f, 0.37f}), turn({0.8f, 0.63f}), turn({0.2f, 0.63f})}),
      kDark);
}
void loading(Canvas& c, Color top, Color bottom, Color lights) {
  for (int i = 0; i < 16; ++i) {
    // Divided by 15, not 16, so the first band is exactly the top colour and the last exactly the
    // bottom one.
    float t = static_cast<float>(i) / 15;
    Color k{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
            top.b + (bottom.b - top.b) * t, 1};
    // The extra 0.002 makes neighbouring bands overlap, so no thin seam opens between them.
    c.fill(box({0.5f, (static_cast<float>(i) + 0.5f) / 16}, {0.5f, 0.5f / 16 + 0.002f}, 0), k);
  }
  // The road narrows from the full width at the bottom to 0.16 at the horizon, y 0.62, where the
  // buildings below have their feet too.
  c.fill(polygon({{0.42f, 0.62f}, {0.58f, 0.62f}, {1.0f, 1.0f}, {0.0f, 1.0f}}),
         {0.12f, 0.12f, 0.14f, 1});
  // The dashes stop short of the bottom band, where the panel writes "Loading...".
  for (float y : {0.66f, 0.72f, 0.785f})
    c.fill(box({0.5f, y}, {0.006f + (y - 0.6f) * 0.02f, 0.015f + (y - 0.6f) * 0.04f}, 0),
           {1, 1, 1, 0.8f});
  for (int i = 0; i < 9; ++i) {
    // The remainder runs 0, 2, 4, 1, 3 and repeats, which gives an uneven skyline between 0.08 and
    // 0.22 high that is the same at each painting.
    float x = 0.04f + static_cast<float>(i) * 0.115f,
          h = 0.08f + static_cast<float>((i * 7) % 5) * 0.035f;
    c.fill(box({x, 0.62f - h * 0.5f}, {0.045f, h * 0.5f}, 0), {0.08f, 0.09f, 0.12f, 1});
    c.fill(box({x, 0.62f - h * 0.6f}, {0.012f, 0.008f}, 0), lights);
  }
}

}  // namespace
}  // namespace sp::runtime::pictures

namespace sp::runtime {

bool MenuPictures::paint(std::string_view name, pictures::Canvas& c) {
  using namespace pictures;
  if (name.starts_with("tab")) {
    bool on = name.ends_with("On");
    // Strips the two letters of "On", so tabHomeOn draws the tabHome icon, only in the accent
    // colour.
    std::string_view icon = on ? name.substr(0, name.size() - 2) : name;
    tab(c, icon, on ? kIconAccent : kWhite);
    // Every name that begins with "tab" is settled here, so a new picture with that prefix would
    // never reach the chain below.
    return icon == "tabHome" || icon == "tabCareer" || icon == "tabGarage" || icon == "tabOptions";
  }
  if (name == "close") {
    c.fill(segment({0.28f, 0.28f}, {0.72f, 0.72f}, 0.11f), kWhite);
    c.fill(segment({0.28f, 0.72f}, {0.72f, 0.28f}, 0.11f), kWhite);
  } else if (name == "arrowBack" || name == "arrowLeft") {
    arrow(c, true);
  } else if (name == "arrowRight") {
    arrow(c, false);
  } else if (name == "quit") {
    // The box opens the top of the ring, and the upright stroke then stands in that gap.
    c.fill(cut(ring(circle({0.5f, 0.54f}, 0.28f), 0.08f), box({0.5f, 0.22f}, {0.12f, 0.2f}, 0)),
           kWhite);
    c.fill(segment({0.5f, 0.16f}, {0.5f, 0.5f}, 0.08f), kWhite);
  } else if (name == "tips") {
    c.fill(circle({0.5f, 0.4f}, 0.24f), kGold);
    c.fill(box({0.5f, 0.7f}, {0.12f, 0.08f}, 0.03f), kWhite);
    c.fill(segment({0.42f, 0.82f}, {0.58f, 0.82f}, 0.05f), kWhite);
  } else if (name == "rateStar") {
    c.fill(star({0.5f, 0.53f}, 0.42f, 0.18f), kGold);
  } else if (name == "sparkle") {
    // A four-pointed glint of light, as off polished paint.
    c.fill(circle({0.5f, 0.5f}, 0.16f), kSoft);
    c.fill(polygon({{0.5f, 0.02f},
                    {0.56f, 0.44f},
                    {0.98f, 0.5f},
                    {0.56f, 0.56f},
                    {0.5f, 0.98f},
                    {0.44f, 0.56f},
                    {0.02f, 0.5f},
                    {0.44f, 0.44f}}),
           kWhite);
  } else if (name == "lock") {
    lock(c);
  } else if (name == "modeFree") {
    // The tracks go down first so that the car covers them where they meet.
    driftMarks(c, 0.56f);
    carSide(c, kWhite, 0.5f);
  } else if (name == "modeTime") {
    clock(c);
  } else if (name == "modePark") {
    parkSign(c);
  } else if (name == "modeDrift") {
    driftMarks(c, 0.45f);
    c.fill(polygon({{0.55f, 0.3f}, {0.88f, 0.42f}, {0.8f, 0.66f}, {0.47f, 0.54f}}), kWhite);
    c.fill(circle({0.62f, 0.62f}, 0.07f), kDark);
    c.fill(circle({0.8f, 0.36f}, 0.06f), kDark);
  } else if (name == "mapCity") {
    cityMap(c);
  } else if (name == "mapSeaport") {
    seaportMap(c);
  } else if (name == "mapDesert") {
    desertMap(c);
  } else if (name == "rideNormal") {
    carSide(c, kWhite, 0.55f);
    c.fill(segment({0.1f, 0.78f}, {0.9f, 0.78f}, 0.03f), kSoft);
  } else if (name == "rideDrift") {
    driftMarks(c, 0.5f);
    carSide(c, kIconAccent, 0.5f, 0.8f);
  } else if (name == "barTrack") {
    c.fill(box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f), {1, 1, 1, 0.18f});
  } else if (name == "barFill") {
    // The same outline as barTrack, so a fill laid over its track matches it at the corners.
    c.fill(box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f), kIconAccent);
  } else if (name == "nosBadge") {
    c.fill(box({0.5f, 0.5f}, {0.46f, 0.3f}, 0.12f), {0.1f, 0.45f, 0.95f, 1});
    // One outline of ten corners traces both uprights and the slanting stroke of the N.
    c.fill(polygon({{0.2f, 0.66f},
                    {0.2f, 0.34f},
                    {0.3f, 0.34f},
                    {0.4f, 0.52f},
                    {0.4f, 0.34f},
                    {0.48f, 0.34f},
                    {0.48f, 0.66f},
                    {0.4f, 0.66f},
                    {0.28f, 0.46f},
                    {0.28f, 0.66f}}),
           kWhite);
    c.fill(ring(circle({0.62f, 0.5f}, 0.09f), 0.07f), kWhite);
    c.fill(polygon({{0.84f, 0.34f}, {0.74f, 0.42f}, {0.84f, 0.58f}, {0.74f, 0.66f}}), kWhite);
  } else if (name == "emptyCircle") {
    c.fill(ring(circle({0.5f, 0.5f}, 0.3f), 0.1f), {1, 1, 1, 0.7f});
  } else if (name == "filledCircle") {
    c.fill(circle({0.5f, 0.5f}, 0.38f), kIconAccent);
  } else if (name == "paintBrush") {
    c.fill(segment({0.7f, 0.2f}, {0.45f, 0.55f}, 0.09f), kWhite);
    c.fill(polygon({{0.36f, 0.52f}, {0.52f, 0.62f}, {0.36f, 0.86f}, {0.18f, 0.8f}}), kIconAccent);
  } else if (name == "swatchNormal") {
    c.fill(circle({0.5f, 0.5f}, 0.42f), kWhite);
    c.fill(circle({0.36f, 0.34f}, 0.1f), {1, 1, 1, 1});
  } else if (name == "swatchMatte") {
    c.fill(box({0.5f, 0.5f}, {0.4f, 0.4f}, 0.08f), kWhite);
  } else if (name == "swatchChrome") {
    c.fill(circle({0.5f, 0.5f}, 0.42f), kWhite);
    c.fill(ring(circle({0.5f, 0.5f}, 0.3f), 0.04f), {1, 1, 1, 1});
  } else if (name == "swatchRoundRim") {
    // The radius is 0.02 more than that of the round swatches, so the rim follows their edge and
    // leaves the paint in view. The square rim keeps the same margin round the matte swatch.
    c.fill(ring(circle({0.5f, 0.5f}, 0.44f), 0.05f), kSwatchRim);
  } else if (name == "swatchSquareRim") {
    c.fill(ring(box({0.5f, 0.5f}, {0.42f, 0.42f}, 0.1f), 0.05f), kSwatchRim);
  } else if (name == "controlTilt") {
    // About 20 degrees, with the right end raised.
    phone(c, -0.35f);
  } else if (name == "controlButtons") {
    for (float x : {0.22f, 0.46f}) c.fill(circle({x, 0.64f}, 0.1f), kWhite);
    c.fill(box({0.76f, 0.52f}, {0.1f, 0.2f}, 0.04f), kWhite);
  } else if (name == "controlWheel") {
    wheel(c, {0.5f, 0.5f}, 0.38f);
  } else if (name == "loadingDusk") {
    // The three loading pictures share one scene; only the two ends of the sky and the colour of
    // the lights differ.
    loading(c, {0.3f, 0.2f, 0.45f, 1}, {0.95f, 0.5f, 0.3f, 1}, {1.0f, 0.8f, 0.4f, 1});
  } else if (name == "loadingDay") {
    loading(c, {0.3f, 0.55f, 0.9f, 1}, {0.75f, 0.85f, 0.95f, 1}, {0.6f, 0.7f, 0.8f, 1});
  } else if (name == "loadingNight") {
    loading(c, {0.02f, 0.03f, 0.1f, 1}, {0.15f, 0.12f, 0.3f, 1}, {1.0f, 0.9f, 0.5f, 1});
  } else if (name == "roundedPlate") {
    c.fill(box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.06f), kWhite);
  } else {
    return false;
  }
  return true;
}

}  // namespace sp::runtime
