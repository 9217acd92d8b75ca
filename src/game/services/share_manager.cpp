/*
 * Captures a frame to a file and passes it with a text to the platform's share sheet.
 * CreateScreenshot starts the capture, whose callback updates a pending and a failed flag.
 * OpenShareSheet shares at once or, while the pending flag is set, through a coroutine that waits.
 * Both ways end in Share, which uses the flags to decide whether the file goes along.
 */
#include "game/services/share_manager.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/object.h"
#include "engine/time.h"
#include "game/data/json_object_reader.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

namespace fs = std::filesystem;

namespace {

std::string TrimEnd(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.pop_back();
  return s;
}

std::string TrimStart(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t\n");
  return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

std::string ShareManager::ScreenshotFilePath() const {
  const std::string& dir = platform::Get().dataDir;
  if (dir.empty()) return {};
  return (fs::path(dir) / "cache" / "Screenshot.png").string();
}

// Trims only the two ends that meet, so "Beat me \n" and "  mylink" give "Beat me mylink". If
// either part is empty, the other is returned without a space.
std::string ShareManager::ShareMessage() const {
  const std::string message = TrimEnd(shareText);
  const std::string link = TrimStart(appUrl);
  if (link.empty()) return message;
  if (message.empty()) return link;
  return message + " " + link;
}

void ShareManager::CreateScreenshot() {
  platform::IScreenCapture* capture = platform::Get().screenCapture;
  const std::string path = ScreenshotFilePath();
  if (capture == nullptr || path.empty()) return;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) {
    platform::LogWarning("share: cannot make the cache folder for " + path + ": " + ec.message());
    // A file from an earlier capture may still be there; the flag keeps Share from sending it in
    // place of the new one.
    screenshotFailed_ = true;
    return;
  }
  // Set before the request, so a callback that answers at once clears it and is not overwritten
  // afterwards.
  screenshotPending_ = true;
  // The capture may answer after the app's objects are gone (at shutdown): the handle
  // then reads empty.
  engine::Ref<ShareManager> self = this;
  capture->CaptureFrame(path, [self](bool ok) {
    if (!ok) platform::LogWarning("share: the screenshot could not be written");
    ShareManager* share = self.Get();
    if (share == nullptr) return;
    share->screenshotPending_ = false;
    share->screenshotFailed_ = !ok;
  });
}

void ShareManager::OpenShareSheet() {
  if (!screenshotPending_) {
    Share();
    return;
  }
  if (shareWaiting_) return;  // one share is already waiting for the screenshot
  // A result of 0 means no coroutine is running to share later, so it is done here, with the text
  // alone as the capture is still pending.
  if (StartCoroutine(CRShareWhenWritten()) == 0) Share();
}

engine::Routine ShareManager::CRShareWhenWritten() {
  shareWaiting_ = true;
  double waited = 0.0;
  // Time is added after each frame, so the wait can pass the limit by part of a frame: steps of
  // 0.3 s give 0.3, 0.6, 0.9, 1.2 and then stop.
  while (screenshotPending_ && waited < kMaxScreenshotWait) {
    co_await engine::NextFrame();
    waited += engine::Time::Delta();
  }
  shareWaiting_ = false;
  Share();
}

void ShareManager::Share() {
  platform::ShareRequest request;
  const std::string path = ScreenshotFilePath();
  std::error_code ec;
  // After a wait that ran out, the pending flag is still set and keeps a half-written file from
  // being attached. Passing ec makes a file system error count as no file instead of throwing.
  const bool usable =
      !path.empty() && !screenshotPending_ && !screenshotFailed_ && fs::is_regular_file(path, ec);
  if (usable) request.files.push_back(path);
  request.subject = shareSubject;
  request.text = ShareMessage();

  // Recorded before the sheet is called, and also when the host has no share sheet.
  lastShare_ = {request.subject, request.text, path, usable};
  hasShared_ = true;
  if (platform::IShareSheet* sheet = platform::Get().share) sheet->Share(request);
}

// Returns a checked copy and leaves the component alone, so the caller can apply it once the other
// sections have passed too.
ShareManager::Settings ShareManager::ReadSettings(const nlohmann::json& json,
                                                  const ShareManager& defaults) {
  Settings s{defaults.shareText, defaults.shareSubject, defaults.appUrl};
  JsonObjectReader reader(json, "ShareManager");
  reader.Read("shareText", s.shareText);
  reader.Read("shareSubject", s.shareSubject);
  reader.Read("appUrl", s.appUrl);
  reader.RejectUnknownKeys();
  if (!s.appUrl.empty() && s.appUrl.find_first_of(" \t\n\r") != std::string::npos) {
    throw ConfigError(
        "appUrl", "must be one address without spaces, got " + json_values::Show(json["appUrl"]));
  }
  return s;
}

void ShareManager::ApplySettings(const Settings& settings) {
  shareText = settings.shareText;
  shareSubject = settings.shareSubject;
  appUrl = settings.appUrl;
}

}  // namespace Brisvane
