#pragma once
// Shares a screenshot of the game with a short text and the store link, through the
// system's share sheet. The screenshot is taken when a level ends and kept as one file,
// Screenshot.png in the cache folder of the app's data directory; each new one replaces
// the last. A share asked for while the screenshot is still being written waits for it
// (at most kMaxScreenshotWait seconds), and a share with no screenshot, or one whose
// latest capture failed, carries the text alone.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/component.h"

namespace Brisvane {

class ShareManager : public engine::Component {
 public:
  // --- scene data, with the constructor defaults; Services.json may replace them.
  std::string shareText = "Can you beat my score!!!";
  std::string shareSubject = "Share With";
  // The game's page in the app store: a setting (Services.json), empty until set.
  std::string appUrl;

  // What the last share sent: for the automation trace.
  struct ShareRecord {
    std::string subject;
    std::string text;
    std::string file;          // the screenshot path offered
    bool fileExisted = false;  // whether it was there and sent
  };

  static constexpr double kMaxScreenshotWait = 1.0;  // seconds of game time

  const std::string& AppUrl() const { return appUrl; }
  // <data directory>/cache/Screenshot.png; empty when the host gave no data directory.
  std::string ScreenshotFilePath() const;
  // The text sent: the message, exactly one space, the link (the message alone without a
  // link).
  std::string ShareMessage() const;

  // Asks the screen capture for the frame being drawn now; it is written once the frame
  // is finished. Returns at once.
  void CreateScreenshot();
  // Opens the share sheet with the screenshot, the subject and the text; waits first for a
  // screenshot still being written.
  void OpenShareSheet();

  bool IsScreenshotPending() const { return screenshotPending_; }
  // The last share made, or none yet.
  const ShareRecord* LastShare() const { return hasShared_ ? &lastShare_ : nullptr; }

  // Reads the "shareManager" section of Services.json (shareText, shareSubject, appUrl)
  // onto a copy of `defaults`; throws ConfigError naming a bad key.
  struct Settings {
    std::string shareText;
    std::string shareSubject;
    std::string appUrl;
  };
  static Settings ReadSettings(const nlohmann::json& json, const ShareManager& defaults);
  void ApplySettings(const Settings& settings);

 private:
  engine::Routine CRShareWhenWritten();
  void Share();

  bool screenshotPending_ = false;
  bool screenshotFailed_ = false;
  bool shareWaiting_ = false;
  bool hasShared_ = false;
  ShareRecord lastShare_;
};

}  // namespace Brisvane
