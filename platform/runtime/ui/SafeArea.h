// The part of a window a player's thumbs and eyes can use: on a phone wider
// than 2:1 (19.5:9 and the like) a notch or camera hole sits in one side and
// the corners are rounded, so what keeps to the sides keeps kPhoneSideShare
// of the window's height further in. Narrower windows (16:9, 4:3, desktop
// windows) are safe to their edges.
//
//   SafeArea safe = SafeArea::of(width, height);
//   a control at the right edge: x = width - safe.right - its width
#pragma once

namespace sp::runtime {

struct SafeArea {
  static constexpr float kPhoneRatio = 2.0f;
  static constexpr float kPhoneSideShare = 0.06f;

  float left = 0, top = 0, right = 0, bottom = 0;  // window pixels kept clear from each edge

  static SafeArea of(int width, int height) {
    SafeArea a;
    if (height > 0 && static_cast<float>(width) > kPhoneRatio * static_cast<float>(height))
      a.left = a.right = kPhoneSideShare * static_cast<float>(height);
    return a;
  }
};

}  // namespace sp::runtime
