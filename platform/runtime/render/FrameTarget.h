// Where the 3D scene is drawn before it reaches the window.
//
// At full size, in a window with a depth buffer, it is the window's own
// framebuffer and costs nothing. Otherwise the scene has a framebuffer of its
// own. Scaled below the window, its colour is a texture that resolve()
// stretches over the window, filtered; in a window without a depth buffer a
// software rasteriser (llvmpipe) does that by a fast path (rows fetched and
// stretched, 4 ms at 1280x720 here where shading each pixel took 10 to 14).
// The game's window keeps its depth buffer all the same: in a window without
// one, llvmpipe's fast path also takes the interface's quads and lays a dark
// box behind every text, and a scene at full size would pay a copy (2 to 5
// ms). Multisampled, it is a colour and depth pair of the window's size that
// resolve() blits into the window. Buffers are remade only when the size or
// sample count changes.
#pragma once

#include <memory>

#include "platform/runtime/render/TextureTarget.h"
#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

class ShaderProgram;

class FrameTarget {
 public:
  // `windowHasDepth`: whether the window's framebuffer has a depth buffer.
  explicit FrameTarget(bool windowHasDepth);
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
  static constexpr float kWhole = 0.999f;  // a render scale at or above it is the window's

  void release();
  void makeMultisampled(int width, int height, int samples);
  void stretchIntoWindow();

  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;  // multisampled
  TextureTarget scene_;                             // otherwise, off the window
  GLuint emptyVao_ = 0;
  std::unique_ptr<ShaderProgram> stretch_;  // made on the first frame
  int width_ = 0, height_ = 0, samples_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  bool windowHasDepth_ = true;
  bool inWindow_ = false;  // drawn straight into the window this frame
};

}  // namespace sp::runtime
