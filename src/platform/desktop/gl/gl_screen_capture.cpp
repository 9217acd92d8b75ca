/*
 * Queues capture requests during a frame and serves them together in FinishFrame, from a single
 * read of the picture.
 */
#include "platform/desktop/gl/gl_screen_capture.h"

#include "platform/files/png_writer.h"
#include "platform/log.h"

namespace platform {

GlScreenCapture::GlScreenCapture(FrameReader reader, SizeSource size)
    : reader_(std::move(reader)), size_(std::move(size)) {}

void GlScreenCapture::CaptureFrame(const std::string& pngPath, Callback done) {
  pending_.push_back(Request{pngPath, std::move(done)});
}

int GlScreenCapture::ScreenWidth() const {
  int w = 0, h = 0;
  size_(w, h);
  return w;
}

int GlScreenCapture::ScreenHeight() const {
  int w = 0, h = 0;
  size_(w, h);
  return h;
}

void GlScreenCapture::FinishFrame() {
  if (pending_.empty()) return;
  working_.clear();
  // The queue is emptied before any callback runs, so a callback can call CaptureFrame without
  // changing the list being walked.
  std::swap(working_, pending_);
  int width = 0, height = 0;
  // The byte count must match the size before the PNG writer sees the buffer: a 2 by 2 picture
  // needs exactly 12 bytes.
  const bool read = reader_ && reader_(rgb_, width, height) && width > 0 && height > 0 &&
                    rgb_.size() == size_t(width) * size_t(height) * 3;
  if (!read) LogWarning("screen capture: the frame could not be read back");
  for (Request& r : working_) {
    bool ok = false;
    if (read) {
      std::string error;
      ok = WritePng(r.path, width, height, 3, rgb_.data(), &error);
      if (!ok) LogWarning("screen capture: " + r.path + ": " + error);
    }
    // The callback runs after a failed read or write too, with false, so a waiting caller is not
    // left hanging.
    if (r.done) r.done(ok);
  }
  working_.clear();
}

}  // namespace platform
