#pragma once
// Screen capture without a screen: requests wait for the host's FinishFrame(), which
// writes the picture set with SetFrame() (a plain picture until then) as a PNG.
#include "platform/screen_capture.h"

#include <string>
#include <vector>

namespace platform {

class RecordingScreenCapture : public IScreenCapture {
 public:
  explicit RecordingScreenCapture(int width = 540, int height = 960);

  void CaptureFrame(const std::string& pngPath, Callback done) override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }

  // The host calls this once a frame is drawn: every capture asked for until now is
  // written and its callback runs. Captures asked for inside a callback wait for the
  // next frame.
  void FinishFrame();

  // The picture the next captures write: width * height * 3 bytes of RGB, top row first.
  // A picture of the wrong size is ignored.
  void SetFrame(int width, int height, std::vector<unsigned char> rgb);
  // When off, captures succeed without writing a file (tests that need no files).
  void SetWriteFiles(bool write) { writeFiles_ = write; }

  // Every path asked for, in order.
  const std::vector<std::string>& Requests() const { return requests_; }
  int PendingCount() const { return int(pending_.size()); }

 private:
  struct Pending {
    std::string path;
    Callback done;
  };
  int width_;
  int height_;
  std::vector<unsigned char> rgb_;
  bool writeFiles_ = true;
  std::vector<Pending> pending_;
  std::vector<std::string> requests_;
};

}  // namespace platform
