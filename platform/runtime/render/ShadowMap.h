// The sun's depth texture for shadows at the higher quality levels.
//
// A square depth texture with hardware comparison (sampler2DShadow; linear
// filtering, smooth, gives a 2 x 2 blur that is free on graphics hardware but
// four reads on a software rasteriser), remade when the size changes. Size 1 is
// kept bound while shadows are off, so the world shader's sampler always
// has a depth texture behind it.
#pragma once

#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds the map's framebuffer for drawing depth, with a matching viewport.
  void beginDrawing(int size, bool smooth);
  GLuint texture() const { return texture_; }
  // Makes sure a texture exists (1 x 1 when nothing was drawn yet).
  void ensure();
  int size() const { return size_; }

 private:
  void make(int size);

  GLuint framebuffer_ = 0, texture_ = 0;
  int size_ = 0;
  bool smooth_ = true;
};

}  // namespace sp::runtime
