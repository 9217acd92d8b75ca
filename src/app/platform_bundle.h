#pragma once
// Owns the platform implementations the app runs on and installs them for the game.
#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {
class LocalAdNetwork;
}

namespace app {

struct CommandLine;

class PlatformBundle {
 public:
  PlatformBundle() = default;
  ~PlatformBundle();
  PlatformBundle(const PlatformBundle&) = delete;
  PlatformBundle& operator=(const PlatformBundle&) = delete;

  // The file in the data dir that keeps the notifications.
  static constexpr const char* kNotificationsFile = "notifications.json";

  // The headless set: SQLite settings and the kept notifications in the data dir, assets
  // from files, the system clock, the build's HTTP client with the leaderboard settings, the local
  // ad network, and recording doubles for audio, capture and share.
  // Returns an error line when the data dir or the assets cannot be used.
  std::string CreateHeadless(const CommandLine& cl);
  // The browser page's set (WebAssembly): settings and the notification schedule in the
  // browser's storage, assets from the preloaded data, OpenAL audio, HTTP through fetch,
  // the local ad network and the page's share sheet. The host adds the screen capture.
  std::string CreateWebPage(const CommandLine& cl);
  // Points the services at the members and the data dir. Both sets end with it, and a host
  // that replaces a member (the window's audio, the page's screen capture) calls it again.
  void WireServices();
  // Where the page's data is mounted, and its in-memory data folder.
  static constexpr const char* kWebAssetsDir = "/assets";
  static constexpr const char* kWebDataDir = "/data";
  void Install() const;

  platform::Services services;
  std::string dataDir;
  std::string assetsDir;

  std::unique_ptr<platform::ISettingsStore> settings;
  std::unique_ptr<platform::IAssetStore> assets;
  std::unique_ptr<platform::IClock> clock;
  std::unique_ptr<platform::IAudio> audio;
  std::unique_ptr<platform::IHttpClient> http;
  std::unique_ptr<platform::IAdsSdk> ads;
  platform::LocalAdNetwork* localAds = nullptr;  // the same object as `ads`
  std::unique_ptr<platform::INotifications> notifications;
  std::unique_ptr<platform::IScreenCapture> screenCapture;
  std::unique_ptr<platform::IShareSheet> share;

 private:
  // The end of every set: the services wired to the members, with the leaderboard's
  // settings and the store link as the command line gives them.
  void FinishServices(const CommandLine& cl);
};

// The leaderboard's address and codes: assets/Leaderboard.json, each value replaced by
// the command line's when given. A broken file is logged and ignored.
platform::LeaderboardEndpoint LeaderboardSettings(const platform::IAssetStore& assets,
                                                  const CommandLine& cl);

// The folder of packaged assets: --assets, else the one installed beside the binary,
// else the source tree's.
std::string ResolveAssetsDir(const std::string& argument);

}  // namespace app
