// Where the 3D scene is drawn before it reaches the window.
//
// With neither multisampling nor a render scale it is the window's own
// framebuffer and costs nothing. Multisampled, it is an offscreen colour and
// depth pair of the window's size that resolve() blits into the window.
// Scaled below the window, the colour is a texture that resolve() stretches
// over the window with one full-screen triangle, filtered: a software
// rasteriser's framebuffer blit costs as much as drawing the scene at full
// size, a textured triangle a fraction of it. Buffers are remade only when
// the size or sample count changes.
#pragma once

#include <memory>

#include "platform/runtime/render/TextureTarget.h"
#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

class ShaderProgram;

class FrameTarget {
 public:
  FrameTarget();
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
  void makeMultisampled(int width, int height, int samples);
  void stretchIntoWindow();

  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;  // multisampled
  TextureTarget scaled_;                            // below the window's size
  GLuint emptyVao_ = 0;
  std::unique_ptr<ShaderProgram> stretch_;  // made on the first scaled frame
  int width_ = 0, height_ = 0, samples_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  bool offscreen_ = false;
};

}  // namespace sp::runtime
