/*
 * Queues capture requests until FinishFrame(), which saves the current picture for each and
 * reports the result. The constructor draws a default picture, so captures work before SetFrame()
 * is called.
 */
#include "platform/recording/recording_screen_capture.h"

#include "platform/files/png_writer.h"
#include "platform/log.h"

#include <utility>

namespace platform {

RecordingScreenCapture::RecordingScreenCapture(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
  // A calm blue, darker toward the bottom: plainly a stand-in, but a real picture.
  rgb_.resize(std::size_t(width_) * std::size_t(height_) * 3);
  for (int y = 0; y < height_; ++y) {
    // For a height of 960 this runs from 200 in the top row through 160 at row 480 to 121 in the
    // last.
    const auto shade = static_cast<unsigned char>(200 - 80 * y / height_);
    for (int x = 0; x < width_; ++x) {
      unsigned char* p = &rgb_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 3];
      p[0] = static_cast<unsigned char>(shade / 3);
      p[1] = static_cast<unsigned char>(shade * 2 / 3);
      p[2] = shade;
    }
  }
}

void RecordingScreenCapture::CaptureFrame(const std::string& pngPath, Callback done) {
  requests_.push_back(pngPath);
  pending_.push_back({pngPath, std::move(done)});
}

void RecordingScreenCapture::FinishFrame() {
  std::vector<Pending> due;
  // Taken out first, so a capture asked for by a callback lands in the empty pending_.
  due.swap(pending_);
  for (Pending& capture : due) {
    // Stays true when file writing is off.
    bool ok = true;
    if (writeFiles_) {
      std::string error;
      ok = WritePng(capture.path, width_, height_, 3, rgb_.data(), &error);
      if (!ok) LogWarning("cannot save the screenshot " + capture.path + ": " + error);
    }
    if (capture.done) capture.done(ok);
  }
}

void RecordingScreenCapture::SetFrame(int width, int height, std::vector<unsigned char> rgb) {
  // Keeps rgb_ in step with the size passed to WritePng(): a 2 by 2 picture needs exactly 12
  // bytes.
  if (width <= 0 || height <= 0 || rgb.size() != std::size_t(width) * std::size_t(height) * 3)
    return;
  width_ = width;
  height_ = height;
  rgb_ = std::move(rgb);
}

}  // namespace platform
