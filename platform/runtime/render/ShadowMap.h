// A depth texture of the sun's, with the framebuffer that draws it.
//
// Hardware comparison (sampler2DShadow; linear filtering, smooth, gives a
// 2 x 2 blur that is free on graphics hardware but four reads on a software
// rasteriser), 16-bit depth: the world's shadow reads allow for far more
// than a step of it. SunShadows keeps two square ones and ShadowPatches a
// store of any shape. Remade when the size changes. A 1 x 1 one stands in
// while shadows are off, so the world shader's sampler always has a depth
// texture behind it.
#pragma once

#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes sure the texture is `size` a side and filters as asked.
  void prepare(int size, bool smooth);
  // Makes sure the texture is at least `width` x `height`: grown when it is
  // not (what it held is lost), never shrunk.
  void reserve(int width, int height);
  // Makes sure a texture exists (1 x 1 when nothing was drawn yet).
  void ensure();
  GLuint texture() const { return texture_; }
  GLuint framebuffer() const { return framebuffer_; }
  int size() const { return width_; }  // a side, of a square one
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void make(int width, int height);

  GLuint framebuffer_ = 0, texture_ = 0;
  int width_ = 0, height_ = 0;
  bool smooth_ = true;
};

}  // namespace sp::runtime
