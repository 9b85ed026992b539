// Where the 3D scene is drawn before it reaches the window.
//
// The scene always has a framebuffer of its own, so that the window's has no
// depth buffer: a software rasteriser (llvmpipe) copies a texture into a
// framebuffer without depth by a fast path (rows fetched and stretched), at
// about a third of the cost of shading every pixel, and takes that path for
// nothing else. Unscaled, the scene's colour texture is the window's size and
// the copy is nearly a memcpy; at a render scale below 1 it is smaller and
// resolve() stretches it over the window, filtered. Multisampled, it is a
// colour and depth pair of the window's size that resolve() blits into the
// window. Buffers are remade only when the size or sample count changes.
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
  TextureTarget scene_;                             // otherwise
  GLuint emptyVao_ = 0;
  std::unique_ptr<ShaderProgram> stretch_;  // made on the first frame
  int width_ = 0, height_ = 0, samples_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
};

}  // namespace sp::runtime
