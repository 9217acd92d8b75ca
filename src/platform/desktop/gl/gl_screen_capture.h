#pragma once
// Screen capture of the window: a request waits for the end of the frame, then the
// finished picture is read back once (for every request of that frame), written as an
// 8-bit RGB PNG and each request's callback runs. Requests made inside a callback wait
// for the next frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/screen_capture.h"

namespace platform {

class GlScreenCapture : public IScreenCapture {
 public:
  // Reads the finished frame as RGB bytes, top row first; false when there is none.
  using FrameReader = std::function<bool(std::vector<unsigned char>& rgb, int& width, int& height)>;
  using SizeSource = std::function<void(int& width, int& height)>;

  GlScreenCapture(FrameReader reader, SizeSource size);

  void CaptureFrame(const std::string& pngPath, Callback done) override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;

  // The host calls this after the frame is drawn (after the end-of-frame routines).
  void FinishFrame();
  int PendingCount() const { return int(pending_.size()); }

 private:
  struct Request {
    std::string path;
    Callback done;
  };
  FrameReader reader_;
  SizeSource size_;
  std::vector<Request> pending_, working_;
  std::vector<unsigned char> rgb_;
};

}  // namespace platform
