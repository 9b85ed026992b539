/*
 * Owns a depth texture and its framebuffer, and builds both again when the size has to change.
 * Every rebuild goes through make(), which deletes the old pair first, so names read earlier from
 * texture() or framebuffer() go stale. A GL context must be current whenever the pair is made or
 * deleted, in the destructor too.
 */
#include "platform/runtime/render/ShadowMap.h"

#include <algorithm>
#include <stdexcept>

namespace sp::runtime {

using namespace sp::gl;

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::make(int width, int height) {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  width_ = width;
  height_ = height;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the result of reference <= stored depth, as sampler2DShadow needs,
  // instead of the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so colour drawing and reading are turned off for desktop GL to
  // count the framebuffer as complete.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the shadow map's framebuffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::ensure() {
  if (!texture_) make(1, 1);
}

void ShadowMap::prepare(int size, bool smooth) {
  if (size != width_ || size != height_) make(size, size);
  if (smooth != smooth_) {
    smooth_ = smooth;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  }
}

void ShadowMap::reserve(int width, int height) {
  // Each side keeps its larger value: a 100 x 50 map asked for 60 x 80 becomes 100 x 80.
  if (width > width_ || height > height_) make(std::max(width, width_), std::max(height, height_));
}

}  // namespace sp::runtime
