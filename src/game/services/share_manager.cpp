#include "game/services/share_manager.h"

#include "platform/platform.h"

namespace Brisvane {

std::string ShareManager::ScreenshotFilePath() const {
  const std::string& dir = platform::Get().dataDir;
  if (dir.empty()) return {};
  return dir + "/screenshot.png";
}

void ShareManager::CreateScreenshot() {
  platform::IScreenCapture* capture = platform::Get().screenCapture;
  const std::string path = ScreenshotFilePath();
  if (capture == nullptr || path.empty()) return;
  capture->CaptureFrame(path, {});
}

void ShareManager::OpenShareSheet() {
  platform::IShareSheet* sheet = platform::Get().share;
  if (sheet == nullptr) return;
  platform::ShareRequest request;
  if (const std::string path = ScreenshotFilePath(); !path.empty()) request.files.push_back(path);
  request.subject = shareSubject;
  request.text = appUrl.empty() ? shareText : shareText + " " + appUrl;
  sheet->Share(request);
}

}  // namespace Brisvane
