#pragma once
// The outside services the game reaches, one interface per kind. The host (src/app or a
// test) creates the implementations and installs them here before the first scene loads;
// the game fetches them at the moment of use.
#include "platform/ads.h"
#include "platform/asset_store.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/leaderboard_endpoint.h"
#include "platform/notifications.h"
#include "platform/screen_capture.h"
#include "platform/settings_store.h"
#include "platform/share_sheet.h"

namespace platform {

struct Services {
  ISettingsStore* settings = nullptr;
  IAssetStore* assets = nullptr;
  IClock* clock = nullptr;
  IAudio* audio = nullptr;
  IHttpClient* http = nullptr;
  IAdsSdk* ads = nullptr;
  INotifications* notifications = nullptr;
  IScreenCapture* screenCapture = nullptr;
  IShareSheet* share = nullptr;
  // Where the online leaderboard lives; empty fields when none is configured.
  LeaderboardEndpoint leaderboard;
  // The game's store page from the command line; empty: the one in the assets.
  std::string storeLink;
  // The app's data directory (settings file, screenshot, notification schedule).
  std::string dataDir;
};

// The installed services. Each pointer is set by the host; reading one that is unset is a
// programming error and aborts with a message naming it.
Services& Get();
void Install(const Services& services);

ISettingsStore& Settings();
IAssetStore& Assets();
IClock& Clock();
IAudio& Audio();
IHttpClient& Http();
IAdsSdk& Ads();
INotifications& Notifications();
IScreenCapture& ScreenCapture();
IShareSheet& Share();

}  // namespace platform
