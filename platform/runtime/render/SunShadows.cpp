#include "platform/runtime/render/SunShadows.h"

#include <algorithm>
#include <cmath>

namespace sp::runtime {

using namespace sp::gl;

namespace {
// Along the sun's beam either side of the square's centre: the tallest
// buildings' tops in a low sun and what they shade.
constexpr float kDepth = 300;
}  // namespace

SunShadows::SunShadows() { drawn().ensure(); }

void SunShadows::forget() {
  drawnSquare_.reset();
  nextSquare_.reset();
  patches_.drop();
}

SunShadows::Square SunShadows::squareAt(LightPoint centre, float depth) const {
  Mat4 shift;
  shift.at(0, 3) = -centre.x;
  shift.at(1, 3) = -centre.y;
  shift.at(2, 3) = -depth;
  return {centre, Mat4::orthographic(halfSide_, halfSide_, -kDepth, kDepth) * shift * lightView_};
}

void SunShadows::drawStrip(ShadowMap& into, const Square& square, int strip, int strips,
                           const Casters& casters) const {
  int row0 = size_ * strip / strips, row1 = size_ * (strip + 1) / strips;
  glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer());
  // The strip's own projection on its rows' viewport puts every texel where
  // the whole square's would, and culls what casts on the other strips.
  glViewport(0, row0, size_, row1 - row0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, row0, size_, row1 - row0);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Cleared to the edge, drawn inside the bare ring.
  int top = std::min(row1, size_ - 1), bottom = std::max(row0, 1);
  glScissor(1, bottom, size_ - 2, std::max(top - bottom, 0));
  float low = 2.0f * static_cast<float>(row0) / static_cast<float>(size_) - 1;
  float high = 2.0f * static_cast<float>(row1) / static_cast<float>(size_) - 1;
  Mat4 rows;
  rows.at(1, 1) = 2 / (high - low);
  rows.at(1, 3) = -(high + low) / (high - low);
  casters.map(rows * square.lightViewProj);
  glDisable(GL_SCISSOR_TEST);
}

std::optional<TexelRect> SunShadows::coverage(const Bounds& mover,
                                              const Mat4& lightViewProj) const {
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    Vec3 p = lightViewProj.transformPoint({i & 1 ? mover.max.x : mover.min.x,
                                           i & 2 ? mover.max.y : mover.min.y,
                                           i & 4 ? mover.max.z : mover.min.z});
    float texels[2] = {(p.x + 1) * 0.5f * static_cast<float>(size_),
                       (p.y + 1) * 0.5f * static_cast<float>(size_)};
    for (int a = 0; a < 2; ++a) {
      lo[a] = std::min(lo[a], texels[a]);
      hi[a] = std::max(hi[a], texels[a]);
    }
  }
  // The movers, too, stay off the bare ring.
  auto edge = [&](float t) {
    return static_cast<int>(std::clamp(t, 1.0f, static_cast<float>(size_ - 1)));
  };
  TexelRect r{edge(std::floor(lo[0]) - 1), edge(std::floor(lo[1]) - 1), edge(std::ceil(hi[0]) + 1),
              edge(std::ceil(hi[1]) + 1)};
  if (r.x0 >= r.x1 || r.y0 >= r.y1) return std::nullopt;
  return r;
}

const Mat4& SunShadows::update(int size, float halfSide, bool smooth, Vec3 sunDir, Vec3 wanted,
                               const Casters& casters) {
  if (size != size_ || halfSide != halfSide_ || !(sunDir == sunDir_)) {
    forget();
    size_ = size;
    halfSide_ = halfSide;
    sunDir_ = sunDir;
    lightView_ = Mat4::lookAt({0, 0, 0}, sunDir * -1.0f);
  }
  for (ShadowMap& square : squares_) square.prepare(size, smooth);

  // The next square's last strip was drawn last frame, so taking over here
  // copies nothing that is still being drawn. It has no movers on it yet.
  if (nextSquare_ && nextStrips_ == kStrips) {
    drawnIndex_ = 1 - drawnIndex_;
    drawnSquare_ = nextSquare_;
    nextSquare_.reset();
    patches_.drop();
  }
  Vec3 w = lightView_.transformPoint(wanted);
  ShadowSquare::Plan plan =
      ShadowSquare(halfSide, size)
          .plan(drawnSquare_ ? std::optional(drawnSquare_->centre) : std::nullopt, {w.x, w.y});
  stripsDrawn_ = 0;
  if (plan.move == ShadowSquare::Move::AtOnce) {
    nextSquare_.reset();
    patches_.drop();
    drawnSquare_ = squareAt(plan.centre, w.z);
    drawStrip(drawn(), *drawnSquare_, 0, 1, casters);
    stripsDrawn_ = kStrips;
  }

  // The bare square where the movers were, then kept aside where they are.
  patches_.putBack(drawn());
  rects_.clear();
  covered_.clear();
  for (const Bounds& mover : casters.movers) {
    rects_.push_back(coverage(mover, drawnSquare_->lightViewProj));
    if (rects_.back()) covered_.push_back(*rects_.back());
  }
  patches_.save(drawn(), covered_);

  if (plan.move == ShadowSquare::Move::Spread && !nextSquare_) {
    nextSquare_ = squareAt(plan.centre, w.z);
    nextStrips_ = 0;
  }
  if (nextSquare_ && nextStrips_ < kStrips) {
    drawStrip(next(), *nextSquare_, nextStrips_++, kStrips, casters);
    stripsDrawn_ = 1;
  }

  glBindFramebuffer(GL_FRAMEBUFFER, drawn().framebuffer());
  glViewport(0, 0, size_, size_);
  glEnable(GL_SCISSOR_TEST);
  for (size_t i = 0; i < rects_.size(); ++i) {
    if (!rects_[i]) continue;
    const TexelRect& r = *rects_[i];
    glScissor(r.x0, r.y0, r.width(), r.height());
    casters.drawMover(i, drawnSquare_->lightViewProj);
  }
  glDisable(GL_SCISSOR_TEST);
  return drawnSquare_->lightViewProj;
}

}  // namespace sp::runtime
