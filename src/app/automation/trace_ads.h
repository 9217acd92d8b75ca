#pragma once
// The trace's "ads" field: whether the game would offer a rewarded video now, how many
// interstitials the ad network has shown, whether its banner is up, and what covers the
// screen ("rewarded", "interstitial" or null).
#include <nlohmann/json.hpp>

namespace app {

nlohmann::ordered_json TraceAds();

}  // namespace app
