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
  // Opens the share sheet with the last screenshot (left out when there is none), the
  // subject, and the text followed by the store link.
  void OpenShareSheet();

  std::string shareSubject = "Share With";
  std::string shareText;
  std::string appUrl;
};

}  // namespace Brisvane
