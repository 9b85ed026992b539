/*
 * Chooses each frame where the scene is drawn and brings it to the window afterwards. begin()
 * takes one of three paths, the window itself, the texture of scene_ or a multisampled
 * renderbuffer pair, and releases the buffers of the paths not taken. It records the choice in
 * inWindow_ and samples_, which resolve() reads to copy nothing, stretch or blit, so resolve()
 * must follow the begin() of the same frame. The GL context must be current throughout, the
 * destructor included.
 */
#include "platform/runtime/render/FrameTarget.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/render/ShaderProgram.h"
#include "platform/runtime/render/ShaderSources.h"

namespace sp::runtime {

using namespace sp::gl;

FrameTarget::FrameTarget(bool windowHasDepth) : windowHasDepth_(windowHasDepth) {}

FrameTarget::~FrameTarget() {
  release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void FrameTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second release harmless and tell begin() that the pair must be made again,
  // even at an unchanged size.
  framebuffer_ = color_ = depth_ = 0;
}

void FrameTarget::makeMultisampled(int width, int height, int samples) {
  release();
  width_ = width;
  height_ = height;
  samples_ = samples;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the scene's multisampled framebuffer is incomplete");
}

void FrameTarget::begin(int windowWidth, int windowHeight, float scale, int samples) {
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  // Multisampling keeps the window's size: a multisample resolve cannot scale.
  if (samples > 0 || scale > kWhole) scale = 1;
  inWindow_ = samples == 0 && scale == 1 && windowHasDepth_;
  if (inWindow_) {
    release();
    scene_.release();
    samples_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = windowWidth;
    height_ = windowHeight;
    glViewport(0, 0, width_, height_);
    return;
  }
  // 1280x720 at 0.75 gives 960x540; the minimum of 1 keeps a tiny window from asking for an empty
  // buffer.
  int w = std::max(1, static_cast<int>(static_cast<float>(windowWidth) * scale));
  int h = std::max(1, static_cast<int>(static_cast<float>(windowHeight) * scale));
  if (samples == 0) {
    release();
    // resolve() blits whenever this is above zero, so a count left from a multisampled frame would
    // send it to the framebuffer just deleted.
    samples_ = 0;
    scene_.bind(w, h, "scene's");
    width_ = w;
    height_ = h;
    return;
  }
  scene_.release();
  if (!framebuffer_ || w != width_ || h != height_ || samples != samples_)
    makeMultisampled(w, h, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void FrameTarget::stretchIntoWindow() {
  if (!stretch_)
    stretch_ = std::make_unique<ShaderProgram>("stretch", shaders::kStretchVertex,
                                               shaders::kStretchFragment);
  if (!emptyVao_) glGenVertexArrays(1, &emptyVao_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth_, windowHeight_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_.texture());
  stretch_->use();
  stretch_->set("uScene", 0);
  // No vertex array feeds this draw, yet a core profile still needs a vertex array object bound.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

void FrameTarget::resolve() {
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  } else if (!inWindow_) {
    stretchIntoWindow();
  }
  // The blit leaves the read binding on the multisampled buffer; this points both bindings at the
  // window for what is drawn next.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth_, windowHeight_);
}

}  // namespace sp::runtime
