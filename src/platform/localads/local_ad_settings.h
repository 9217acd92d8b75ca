#pragma once
// Settings of the desktop's local ad network, from the "Ads" asset (assets/Ads.json):
// how long start-up and loads take, how often a load fills, which game identifier it
// serves, whether it serves test ads only, and how its ads play.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class IAssetStore;

struct LocalAdSettings {
  std::string gameId;      // the one game the network serves; empty: any
  bool testMode = false;   // serve test ads only: every load fills, ads say so
  double initDelay = 0.5;  // seconds from Initialize to its answer
  double loadDelay = 1.5;  // seconds from Load (or BannerLoad) to its answer
  double fillRate = 1.0;   // share of loads that get an ad, 0..1 (outside test mode)
  std::vector<std::string> rewardedPlacements{"Android_Rewarded"};
  double rewardedSeconds = 6.0;      // length of a rewarded video
  double interstitialSeconds = 5.0;  // length of an interstitial
  double skipAfter = 2.0;            // the skip button appears this long into an ad
  std::uint32_t seed = 1;            // of the fill draws, so runs repeat
};

// Reads the settings; a missing key keeps its default. Throws std::invalid_argument
// naming the key for a wrong type, a value out of range or an unknown key.
LocalAdSettings ParseLocalAdSettings(const nlohmann::json& json);

// The asset's settings, or the defaults with an error line in the log when the asset is
// missing or broken.
LocalAdSettings LoadLocalAdSettings(const IAssetStore& assets);

}  // namespace platform
