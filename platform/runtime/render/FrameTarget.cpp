#include "platform/runtime/render/FrameTarget.h"

#include <algorithm>
#include <stdexcept>

namespace sp::runtime {

using namespace sp::gl;

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
}

void FrameTarget::begin(int windowWidth, int windowHeight, float scale, int samples) {
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  offscreen_ = samples > 0 || scale < 0.999f;
  if (!offscreen_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = windowWidth;
    height_ = windowHeight;
    glViewport(0, 0, width_, height_);
    return;
  }
  int w = std::max(1, static_cast<int>(static_cast<float>(windowWidth) * scale));
  int h = std::max(1, static_cast<int>(static_cast<float>(windowHeight) * scale));
  if (!framebuffer_ || w != width_ || h != height_ || samples != samples_) {
    release();
    width_ = w;
    height_ = h;
    samples_ = samples;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the scene's offscreen framebuffer is incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void FrameTarget::resolve() {
  if (offscreen_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A multisample resolve must keep the size; a scaled target is never multisampled.
    bool scaled = width_ != windowWidth_ || height_ != windowHeight_;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth_, windowHeight_);
}

}  // namespace sp::runtime
