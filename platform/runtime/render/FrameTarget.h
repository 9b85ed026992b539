// Where the 3D scene is drawn before it reaches the window.
//
// With neither multisampling nor a render scale it is the window's own
// framebuffer and costs nothing. Otherwise an offscreen colour and depth
// pair, multisampled or smaller than the window, is resolved (or scaled up
// with filtering) into the window by resolve(). Buffers are remade only when
// the size or sample count changes.
#pragma once

#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Binds the target for a window of that size; the viewport matches it.
  void begin(int windowWidth, int windowHeight, float scale, int samples);
  // Copies the scene into the window's framebuffer and binds that.
  void resolve();
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();

  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  bool offscreen_ = false;
};

}  // namespace sp::runtime
