// The platform set of a browser page (WebAssembly build).
#ifdef __EMSCRIPTEN__

#include <filesystem>
#include <system_error>

#include "app/command_line.h"
#include "app/data_dir.h"
#include "app/platform_bundle.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "platform/files/file_asset_store.h"
#include "platform/files/system_clock.h"
#include "platform/localads/local_ad_network.h"
#include "platform/localads/local_ad_settings.h"
#include "platform/web/openal_audio.h"
#include "platform/web/web_http_client.h"
#include "platform/web/web_notifications.h"
#include "platform/web/web_settings_store.h"
#include "platform/web/web_share_sheet.h"

namespace app {

namespace fs = std::filesystem;

std::string PlatformBundle::CreateWebPage(const CommandLine& cl) {
  // The page's files live in memory for the visit (the screenshot to share, the
  // notification schedule, a trace); what must outlast it goes to the browser's storage.
  const DataDir dir = PrepareDataDir(cl.dataDir.empty() ? std::string(kWebDataDir) : cl.dataDir);
  if (!dir.ok()) return dir.error;
  dataDir = dir.path;
  assetsDir = cl.assets.empty() ? std::string(kWebAssetsDir) : cl.assets;
  std::error_code ec;
  if (!fs::is_directory(assetsDir, ec))
    return "the game's data did not load (no folder '" + assetsDir + "')";

  clock = std::make_unique<platform::SystemClock>();
  settings = std::make_unique<platform::WebSettingsStore>(*clock);
  assets = std::make_unique<platform::FileAssetStore>(assetsDir);
  // Effects come with the data; the music loops are fetched beside the page.
  audio =
      std::make_unique<platform::OpenAlAudio>((fs::path(assetsDir) / "Sounds").string(), "Sounds");
  http = std::make_unique<platform::WebHttpClient>();
  auto network = std::make_unique<platform::LocalAdNetwork>(
      platform::LoadLocalAdSettings(*assets),
      [] { return engine::Engine::Exists() ? engine::Time::RealSinceStart() : 0.0; });
  localAds = network.get();
  ads = std::move(network);
  notifications = std::make_unique<platform::WebNotifications>(
      (fs::path(dataDir) / kNotificationsFile).string(), *clock);
  share = std::make_unique<platform::WebShareSheet>();

  FinishServices(cl);
  return {};
}

}  // namespace app

#endif  // __EMSCRIPTEN__
