// What the map's solid boxes (buildings, sheds) cover of one view, kept in
// column bands across the screen: what lies wholly behind them can be left
// out, and the sky drawn only above them. A software rasteriser fills every
// covered pixel of a hidden triangle almost as dearly as a shown one, and
// from a street most of the sky and of the next streets' props is hidden.
//
//   ScreenCover cover;
//   cover.begin(viewProj, eye, nearZ, targetHeight);  // each frame, for the view
//   cover.add(box);                              // every solid box drawn in it
//   cover.hides(foot, radius)   // a prop's sphere wholly behind nearer boxes
//   cover.hides(bounds)         // a wall's box likewise
//   cover.coveredUpTo(band, y)  // how far up from row y the band is covered
//
// A band's span of a box is the rows the box covers across the whole band
// (its outline is convex, so the band's two edges bound it), less a margin of
// two pixels for the rasteriser's own rounding: the cover never claims a pixel
// the boxes leave open. Rows and columns are in normalised device
// coordinates, -1 to 1 (bottom and left at -1).
#pragma once

#include <array>
#include <vector>

#include "platform/runtime/render/CityMap.h"
#include "platform/runtime/render/Mat4.h"

namespace sp::runtime {

class ScreenCover {
 public:
  static constexpr int kBands = 32;

  void begin(const Mat4& viewProj, Vec3 eye, float nearZ, int targetHeight);
  // A box the eye is in or right next to covers nothing: the near plane may
  // cut it open.
  void add(const SolidBox& box);

  // The highest row the band is covered up to from `from` without a gap
  // (`from` itself when nothing covers it there).
  float coveredUpTo(int band, float from) const;
  // True when every point within `radius` of `centre` is hidden behind boxes
  // nearer the eye than all of them.
  bool hides(Vec3 centre, float radius) const;
  // True when the whole box is hidden behind boxes nearer the eye than all of it.
  bool hides(const Bounds& box) const;

  // Where band `b` starts across the screen.
  static float bandLeft(int b) { return -1.0f + 2.0f * static_cast<float>(b) / kBands; }

 private:
  struct Span {
    float bottom, top;
    float far;  // the box's farthest depth along the view
  };
  struct Point {
    float x, y;
  };
  // The chain's height at `x`, its points in increasing x and `x` within them.
  static float heightAt(const std::vector<Point>& chain, float x);
  // Covered up to from `from`, counting only boxes wholly nearer than `nearerThan`.
  float reach(int band, float from, float nearerThan) const;
  void sortSpans() const;

  bool nearEye(const SolidBox& box) const;

  Mat4 viewProj_;
  Vec3 eye_;
  float near_ = 0.1f;
  float margin_ = 0;  // two pixels' height
  mutable std::array<std::vector<Span>, kBands> bands_;
  mutable bool sorted_ = true;
  // A box's outline and its hull's chains, kept for their capacity: add runs
  // for every building in view each frame.
  std::vector<Point> outline_, lower_, upper_;
};

}  // namespace sp::runtime
