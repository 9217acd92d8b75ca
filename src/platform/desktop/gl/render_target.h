#pragma once
// The framebuffer a frame is drawn into: multisampled colour and depth at the drawable
// size. Presenting resolves it into the window; a capture resolves it into a plain
// framebuffer and reads that back. The picture stays until the next frame is drawn, so
// the last frame can still be captured after the loop has ended.
#include <vector>

#include "platform/desktop/gl/gl_api.h"

namespace platform {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)makes the buffers for this size; `samples` is capped by the driver, and 0 or a
  // framebuffer the driver refuses falls back to no multisampling.
  bool Ensure(int width, int height, int samples);
  void Bind() const;
  // Resolves into the window's framebuffer (the drawable is the same size).
  void PresentToWindow() const;
  // The finished picture as RGB bytes, top row first.
  bool ReadRgb(std::vector<unsigned char>& rgb) const;

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  bool hasFrame() const { return hasFrame_; }
  void MarkDrawn() { hasFrame_ = true; }

 private:
  bool Make(int samples);
  void Free();

  int width_ = 0, height_ = 0, samples_ = 0, requested_ = -1;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  bool hasFrame_ = false;
};

}  // namespace platform
