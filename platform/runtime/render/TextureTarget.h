// A framebuffer that draws into a filtered colour texture, with a depth
// buffer of its own: what one pass draws for a later pass to read (the scene
// below the window's size, the sea's mirror).
//
//   TextureTarget target;          // GL context current
//   target.bind(w, h, "mirror");   // remade only when the size changes
//   ... draw ...
//   glBindTexture(GL_TEXTURE_2D, target.texture());
#pragma once

#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

class TextureTarget {
 public:
  TextureTarget() = default;
  ~TextureTarget();
  TextureTarget(const TextureTarget&) = delete;
  TextureTarget& operator=(const TextureTarget&) = delete;

  // Binds the target at that size, its viewport the whole of it; `what`
  // names it if the driver refuses the framebuffer.
  void bind(int width, int height, const char* what);
  void release();
  GLuint texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint framebuffer_ = 0, texture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace sp::runtime
