/*
 * Builds the headless set of platform services and publishes it for the game. CreateHeadless
 * settles the two folders, creates the implementations and ends in FinishServices, which fills
 * `services` with plain pointers to them. The bundle keeps ownership, so those pointers hold only
 * while the members stay in place. Nothing reaches platform::Install until Install() is called,
 * which leaves room to swap a member and wire again first.
 */
#include "app/platform_bundle.h"

#include <filesystem>
#include <system_error>

#include "app/command_line.h"
#include "app/data_dir.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "platform/files/file_asset_store.h"
#include "platform/files/file_notifications.h"
#include "platform/files/system_clock.h"
#include "platform/http_backend.h"
#include "platform/localads/local_ad_network.h"
#include "platform/localads/local_ad_settings.h"
#include "platform/log.h"
#include "platform/recording/recording_audio.h"
#include "platform/recording/recording_screen_capture.h"
#include "platform/recording/recording_share_sheet.h"
#include "platform/sqlite/sqlite_settings_store.h"

namespace app {

namespace fs = std::filesystem;

// The body runs before the members are destroyed, so the empty set replaces the old pointers while
// their objects still exist.
PlatformBundle::~PlatformBundle() { platform::Install({}); }

std::string ResolveAssetsDir(const std::string& argument) {
  if (!argument.empty()) return argument;
  std::error_code ec;
  // The link gives the binary's real location whatever the current directory: /usr/bin/orvella
  // leads to /usr/share/orvella/assets. If it cannot be read, or that folder is missing, the path
  // fixed at build time is returned unchecked.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = exe.parent_path().parent_path() / "share" / "orvella" / "assets";
    if (fs::is_directory(installed, ec)) return installed.string();
  }
  return ORVELLA_SOURCE_ASSETS;
}

std::string PlatformBundle::CreateHeadless(const CommandLine& cl) {
  const DataDir dir = PrepareDataDir(cl.dataDir);
  if (!dir.ok()) return dir.error;
  dataDir = dir.path;
  assetsDir = ResolveAssetsDir(cl.assets);
  std::error_code ec;
  // Both error returns come before any service is built, though the data folder may already have
  // been created.
  if (!fs::is_directory(assetsDir, ec))
    return "the assets folder '" + assetsDir + "' does not exist (see --assets)";

  // Order matters from here: the settings and notifications are built from the clock, and the ad
  // network's settings are read through `assets`.
  clock = std::make_unique<platform::SystemClock>();
  settings = std::make_unique<platform::SqliteSettingsStore>(
      (fs::path(dataDir) / "settings.sqlite").string(), clock.get());
  assets = std::make_unique<platform::FileAssetStore>(assetsDir);
  audio = std::make_unique<platform::RecordingAudio>();
  http = platform::CreateHttpClient();
  // The local ad network runs on host time, which counts on behind a full-screen ad.
  auto network = std::make_unique<platform::LocalAdNetwork>(
      platform::LoadLocalAdSettings(*assets),
      [] { return engine::Engine::Exists() ? engine::Time::RealSinceStart() : 0.0; });
  // Taken before the move, which leaves `network` null.
  localAds = network.get();
  ads = std::move(network);
  // Kept in the data folder; shown by nobody (the window host adds the desktop's service).
  notifications = std::make_unique<platform::FileNotifications>(
      (fs::path(dataDir) / kNotificationsFile).string(), *clock, nullptr);
  screenCapture = std::make_unique<platform::RecordingScreenCapture>();
  share = std::make_unique<platform::RecordingShareSheet>();

  FinishServices(cl);
  return {};
}

platform::LeaderboardEndpoint LeaderboardSettings(const platform::IAssetStore& assets,
                                                  const CommandLine& cl) {
  platform::LeaderboardEndpoint endpoint;
  if (assets.Exists("Leaderboard.json")) {
    try {
      // Assigned only when reading succeeds, so a throw leaves the endpoint at its defaults.
      endpoint = platform::ReadLeaderboardEndpoint(assets.LoadJson("Leaderboard"));
    } catch (const std::exception& e) {
      // The message names the key only, never a code.
      platform::LogError(std::string("Leaderboard.json: ") + e.what() +
                         "; the leaderboard uses the command line's settings only");
    }
  }
  // Each value is replaced separately: with only a URL on the command line, both codes still come
  // from the file.
  if (!cl.leaderboardUrl.empty()) endpoint.baseUrl = cl.leaderboardUrl;
  if (!cl.leaderboardPrivateCode.empty()) endpoint.privateCode = cl.leaderboardPrivateCode;
  if (!cl.leaderboardPublicCode.empty()) endpoint.publicCode = cl.leaderboardPublicCode;
  return endpoint;
}

// Safe to repeat: it leaves the leaderboard and store link alone. A member that is still null
// gives a null service.
void PlatformBundle::WireServices() {
  services.settings = settings.get();
  services.assets = assets.get();
  services.clock = clock.get();
  services.audio = audio.get();
  services.http = http.get();
  services.ads = ads.get();
  services.notifications = notifications.get();
  services.screenCapture = screenCapture.get();
  services.share = share.get();
  services.dataDir = dataDir;
}

void PlatformBundle::FinishServices(const CommandLine& cl) {
  WireServices();
  services.leaderboard = LeaderboardSettings(*assets, cl);
  services.storeLink = cl.storeLink;
}

void PlatformBundle::Install() const { platform::Install(services); }

}  // namespace app
