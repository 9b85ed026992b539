/*
 * Paints a named picture by filling shapes one over another on a square canvas. `paint` matches
 * the name, calls a helper where a picture is larger or shared by several names, and passes names
 * it lacks to MenuPictures. Fill order matters throughout, as later shapes cover earlier ones.
 * Coordinates are fractions of the picture with y down, so nothing here depends on the size in
 * pixels.
 */
#include "platform/runtime/render/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/Math.h"
#include "platform/runtime/render/MenuPictures.h"
#include "platform/runtime/render/PictureShapes.h"

// The shapes are drawn in the pictures' own namespace, where their words are
// at hand without a using-directive that would reach other files built with this one.
namespace sp::runtime::pictures {
namespace {

constexpr Color kGoldLight{1.0f, 0.93f, 0.55f, 1};

void quavers(Canvas& c) {
  c.fill(circle({0.3f, 0.74f}, 0.11f), kWhite);
  c.fill(circle({0.7f, 0.66f}, 0.11f), kWhite);
  c.fill(segment({0.39f, 0.74f}, {0.39f, 0.24f}, 0.06f), kWhite);
  c.fill(segment({0.79f, 0.66f}, {0.79f, 0.16f}, 0.06f), kWhite);
  // The beam runs from 0.36 to 0.82, the outer edges of the two stems: 0.39 - 0.03 and 0.79 +
  // 0.03.
  c.fill(polygon({{0.36f, 0.2f}, {0.82f, 0.1f}, {0.82f, 0.22f}, {0.36f, 0.32f}}), kWhite);
}

void speaker(Canvas& c) {
  c.fill(box({0.2f, 0.5f}, {0.08f, 0.12f}, 0.02f), kWhite);
  c.fill(polygon({{0.24f, 0.38f}, {0.46f, 0.18f}, {0.46f, 0.82f}, {0.24f, 0.62f}}), kWhite);
}

void trophy(Canvas& c) {
  // The handles go first so that the cup covers their inner sides.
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
  // A star reaches its full radius upwards but only about 0.81 of it downwards, so a centre at
  // 0.54 leaves near equal margins: 0.08 above and 0.09 below.
  Shape s = star({0.5f, 0.54f}, 0.46f, 0.2f);
  if (full) {
    c.fill(s, kGoldDark);
    c.fill(star({0.5f, 0.54f}, 0.38f, 0.165f), kGold);
  } else {
    c.fill(s, {0.12f, 0.12f, 0.14f, 0.55f});
    // The ring straddles the star's outline, half its width on either side.
    c.fill(ring(s, 0.035f), {0.75f, 0.75f, 0.78f, 1});
  }
}

// With y down, a positive angle turns clockwise on the screen.
P turned(P p, P centre, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  P d = p - centre;
  return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

// A red car drifting round a painted skidpad circle, on a rounded tile; big
// shapes only, so it still reads at 16 pixels.
void gameIcon(Canvas& c) {
  c.fill(box({0.5f, 0.5f}, {0.47f, 0.47f}, 0.13f), {0.12f, 0.2f, 0.3f, 1});
  c.fill(circle({0.5f, 0.5f}, 0.39f), {0.3f, 0.32f, 0.35f, 1});
  c.fill(rightOf(ring(circle({0.5f, 0.5f}, 0.24f), 0.05f), 0.5f), {0.1f, 0.1f, 0.1f, 0.8f});
  c.fill(ring(circle({0.5f, 0.5f}, 0.31f), 0.035f), {1.0f, 0.85f, 0.2f, 1});
  // About 0.31 from the picture's middle, which puts the car on the yellow circle.
  P centre{0.42f, 0.2f};
  float angle = -0.45f;  // nose into the turn: the car drifts
  // The offset is added before turning about the car's centre, so the windows turn with the body
  // as one piece. Corners must go in order round the edge, or the polygon would cross itself.
  auto body = [&](P half, P offset) {
    std::vector<P> v;
    for (P corner :
         {P{-half.x, -half.y}, P{half.x, -half.y}, P{half.x, half.y}, P{-half.x, half.y}})
      v.push_back(
          turned({centre.x + offset.x + corner.x, centre.y + offset.y + corner.y}, centre, angle));
    return polygon(v);
  };
  c.fill(body({0.2f, 0.1f}, {0, 0}), {0.86f, 0.14f, 0.1f, 1});
  c.fill(body({0.05f, 0.075f}, {0.06f, 0}), {0.15f, 0.2f, 0.28f, 1});
  c.fill(body({0.04f, 0.07f}, {-0.11f, 0}), {0.15f, 0.2f, 0.28f, 1});
}

}  // namespace
}  // namespace sp::runtime::pictures

namespace sp::runtime {

bool PicturePainter::paint(std::string_view name, int size, Bitmap& out) {
  using namespace pictures;
  // Painted into a local bitmap so that `out` is left untouched when the name is unknown.
  Bitmap bitmap;
  Canvas c(size, bitmap);
  if (name == "checkmark") {
    c.fill(segment({0.18f, 0.52f}, {0.42f, 0.76f}, 0.13f), kWhite);
    // Both strokes share the point (0.42, 0.76), where their round ends close the corner.
    c.fill(segment({0.42f, 0.76f}, {0.84f, 0.26f}, 0.13f), kWhite);
  } else if (name == "musicOn" || name == "musicOnSprite") {
    quavers(c);
  } else if (name == "musicOff" || name == "musicOffSprite") {
    quavers(c);
    c.fill(segment({0.12f, 0.12f}, {0.88f, 0.88f}, 0.08f), kWhite);
  } else if (name == "soundOnSprite") {
    speaker(c);
    // Each wave is a full ring about the speaker's mouth, cut to the part right of 0.52.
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
    // Repeats the note's green to hollow the disc into a ring from 0.07 to 0.12.
    c.fill(circle({0.5f, 0.5f}, 0.07f), {0.2f, 0.55f, 0.25f, 1});
  } else if (name == "rewardGold") {
    c.fill(circle({0.5f, 0.5f}, 0.44f), kGoldDark);
    c.fill(circle({0.5f, 0.5f}, 0.37f), kGold);
    c.fill(star({0.5f, 0.52f}, 0.22f, 0.1f), kGoldLight);
  } else if (name == "achNor" || name == "achOther") {
    trophy(c);
    if (name == "achOther") {
      // The white disc is 0.03 larger than the red one, which leaves a rim that parts the dot from
      // the trophy.
      c.fill(circle({0.82f, 0.18f}, 0.15f), kWhite);
      c.fill(circle({0.82f, 0.18f}, 0.12f), {0.9f, 0.12f, 0.1f, 1});
    }
  } else if (name == "gameIcon") {
    gameIcon(c);
  } else if (name == "starFull" || name == "starEmpty") {
    ratingStar(c, name == "starFull");
  } else if (!MenuPictures::paint(name, c)) {
    return false;
  }
  out = std::move(bitmap);
  return true;
}

}  // namespace sp::runtime
