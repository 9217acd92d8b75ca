/*
 * Owns the off-screen framebuffer that a frame is drawn into, and a second, single-sampled one
 * that takes its resolved colour. Ensure has to succeed first; Bind then directs drawing into the
 * target, and PresentToWindow or ReadRgb copies the picture out. Remaking or freeing the buffers
 * drops the picture, so ReadRgb refuses until MarkDrawn is called again.
 */
#include "platform/desktop/gl/render_target.h"

#include <algorithm>

#include "platform/desktop/gl/frame_pixels.h"

namespace platform {

RenderTarget::~RenderTarget() { Free(); }

void RenderTarget::Free() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  fbo_ = resolveFbo_ = color_ = depth_ = resolveColor_ = 0;
  hasFrame_ = false;
}

bool RenderTarget::Ensure(int width, int height, int samples) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Compares with the requested count, not the one in use: with 8 asked for and a driver limit of
  // 4, samples_ ends at 4 and would never match, so the buffers would be remade at every call.
  if (fbo_ && width == width_ && height == height_ && samples == requested_) return true;
  Free();
  width_ = width;
  height_ = height;
  requested_ = samples;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int wanted = std::clamp(samples, 0, int(maxSamples));
  if (wanted > 1 && Make(wanted)) return true;
  // A refused multisampled attempt has already generated its names, and Make would overwrite them
  // without deleting.
  Free();
  return Make(0);
}

bool RenderTarget::Make(int samples) {
  samples_ = samples;
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width_, height_);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  // The stencil half is needed by the outline pass of SceneRenderer.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  glGenRenderbuffers(1, &resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::PresentToWindow() const {
  // Multisampled colour is resolved into the matching RGBA8 buffer first, which leaves a plain
  // copy for the window.
  if (kPresentThroughResolve && samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool RenderTarget::ReadRgb(std::vector<unsigned char>& rgb) const {
  if (!fbo_ || !hasFrame_) return false;
  // Errors left by earlier calls are drained so that the final check speaks only for this read;
  // the limit of 16 keeps a context that reports errors endlessly from hanging the loop.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  std::vector<unsigned char> rgba(size_t(width_) * size_t(height_) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  FramePixels::BottomUpRgbaToTopDownRgb(rgba.data(), width_, height_, rgb);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace platform
