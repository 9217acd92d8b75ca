#pragma once
// A picture of the whole screen as a PNG file, for sharing.
#include <functional>
#include <string>

namespace platform {

class IScreenCapture {
 public:
  using Callback = std::function<void(bool ok)>;

  virtual ~IScreenCapture() = default;

  // Writes the frame being drawn now, once it is finished, to `pngPath` as an 8-bit RGB
  // PNG at the screen's pixel size, replacing any earlier file. Asked from a routine that
  // waits for the end of the frame, it reads that finished frame. `done` (may be empty)
  // runs on the main thread once the file is written (true) or could not be (false).
  virtual void CaptureFrame(const std::string& pngPath, Callback done) = 0;

  // The screen's size in pixels.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
};

}  // namespace platform
