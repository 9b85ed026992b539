// A screen element whose children scroll up and down inside it: the level
// lists, the achievements. Content taller than the view shows the part at
// the current position; the rest is clipped.
//
//   GameObject& list = ...;               // with a Layout: the visible window
//   auto& view = list.add<ScrollView>();  // rows are its children, laid out
//   view.contentHeight = rows * 120;      //   from y = 0 down (or leave 0)
//   view.scrollBy(0.25f);                 // a quarter of the content further
//
// The position is normalised: 0 shows the start, 1 the end, clamped to that
// range; content that fits the view stays at 0. The runtime UI moves the
// children up by offset() and scrolls with the wheel, a finger's drag and
// the Page Up / Page Down / Home / End keys; scripts use `scroll`.
#pragma once

#include "platform/GameObject.h"

namespace sp {

class ScrollView : public Component {
 public:
  // Reference units (the 1920 x 1080 frame) of the whole content; 0 measures
  // it as the lowest bottom edge of the active children's layouts.
  float contentHeight = 0;

  float position() const { return position_; }
  void setPosition(float position);
  // Moves by `amount` of the content height (negative: back towards the
  // start), clamped at the ends.
  void scrollBy(float amount);

  // The view's own height: its object's layout height, 0 without one.
  float viewHeight() const;
  float content() const;
  // How far the content can move: content() - viewHeight(), at least 0.
  float range() const;
  // Reference units the children are moved up by now.
  float offset() const { return position_ * range(); }

 private:
  float position_ = 0;
};

}  // namespace sp
