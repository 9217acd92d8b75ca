#pragma once
// Shares a screenshot of the finished level with the store link; its behaviour arrives with the
// sharing feature.
#include <string>

#include "engine/component.h"

namespace Brisvane {

class ShareManager : public engine::Component {
 public:
  // Where the screenshot is written: screenshot.png in the app's data directory (empty
  // when the host gave no data directory).
  std::string ScreenshotFilePath() const;
  // Asks the screen capture for the frame being drawn now, written once it is finished.
  // The share sheet arrives with the sharing feature.
  void CreateScreenshot();
};

}  // namespace Brisvane
