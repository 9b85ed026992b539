/*
 * Stores only a normalised position and measures the layouts on each call, so distances follow
 * layout changes.
 */
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace sp {

void ScrollView::setPosition(float position) {
  position_ = range() > 0 && std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
}

void ScrollView::scrollBy(float amount) {
  float r = range();
  if (r <= 0 || !std::isfinite(amount)) return;
  // With content 1000, view 600 and position 0.5, the offset is 200; an amount of 0.1 adds 100,
  // giving 300 / 400 = 0.75.
  position_ = std::clamp((offset() + amount * content()) / r, 0.0f, 1.0f);
}

float ScrollView::viewHeight() const {
  const auto& layout = gameObject().layout;
  return layout ? layout->height : 0;
}

float ScrollView::content() const {
  if (contentHeight > 0) return contentHeight;
  float bottom = 0;
  for (const GameObject* c : gameObject().children())
    if (c->layout && c->activeSelf()) bottom = std::max(bottom, c->layout->y + c->layout->height);
  return bottom;
}

float ScrollView::range() const { return std::max(0.0f, content() - viewHeight()); }

}  // namespace sp
