// The canvas skips ahead outside a shape; what it paints must be exactly
// what filling every pixel paints, for every kind of shape the pictures use.
#include <gtest/gtest.h>

#include "platform/runtime/render/PictureShapes.h"

namespace sp::runtime::pictures {
namespace {

// Every pixel's coverage, without skipping.
Bitmap everyPixel(const Shape& s, int size) {
  Bitmap b;
  b.width = b.height = size;
  b.rgba.assign(static_cast<size_t>(size * size) * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Shapes are sampled at pixel centres in coordinates from 0 to 1, so at size 32 the first
      // pixel lies at 0.5 / 32.
      P p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size),
          (static_cast<float>(y) + 0.5f) / static_cast<float>(size)};
      // The shape's value is negative inside; times size it is in pixels. Coverage is half on the
      // edge and reaches 0 or 1 half a pixel to either side: a quarter pixel inside gives 0.75,
      // stored as 191.
      float cover = std::clamp(0.5f - s(p) * static_cast<float>(size), 0.0f, 1.0f);
      b.rgba[static_cast<size_t>(y * size + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(cover * 255.0f));
    }
  return b;
}

TEST(PictureShapes, SkippingOutsideAShapePaintsWhatEveryPixelWould) {
  // Taking the max with the negated box cuts the box out of the ring, so a combined shape is tried
  // beside the plain ones.
  const Shape cutRing = [](P p) {
    return std::max(ring(circle({0.5f, 0.5f}, 0.3f), 0.05f)(p),
                    -box({0.5f, 0.2f}, {0.1f, 0.2f}, 0)(p));
  };
  const Shape shapes[] = {circle({0.2f, 0.7f}, 0.03f),
                          box({0.6f, 0.3f}, {0.2f, 0.05f}, 0.02f),
                          segment({0.1f, 0.9f}, {0.9f, 0.1f}, 0.02f),
                          star({0.5f, 0.5f}, 0.4f, 0.15f),
                          polygon({{0.3f, 0.1f}, {0.9f, 0.4f}, {0.2f, 0.8f}}),
                          cutRing};
  for (int size : {32, 128, 256}) {
    int n = 0;
    for (const Shape& s : shapes) {
      Bitmap painted;
      // With full alpha in the fill colour, the alpha painted is the coverage itself, comparable
      // with everyPixel.
      Canvas(size, painted).fill(s, {1, 1, 1, 1});
      Bitmap expected = everyPixel(s, size);
      // Only alpha, the fourth byte of each pixel, is compared, since everyPixel leaves the colour
      // bytes at zero.
      for (size_t i = 3; i < painted.rgba.size(); i += 4)
        ASSERT_EQ(painted.rgba[i], expected.rgba[i])
            << "shape " << n << " at size " << size << ", pixel " << i / 4;
      ++n;
    }
  }
}

}  // namespace
}  // namespace sp::runtime::pictures
