/*
 * Turns the ad network's JSON settings into a checked struct. Parsing starts from the struct's
 * defaults, overwrites them key by key and throws at the first problem; loading catches that, logs
 * it and falls back to the defaults as a whole.
 */
#include "platform/localads/local_ad_settings.h"

#include <cmath>
#include <stdexcept>

#include "platform/asset_store.h"
#include "platform/log.h"

namespace platform {

namespace {

// Never returns, so code after a failed check can rely on the value having the right type.
[[noreturn]] void Bad(const std::string& key, const std::string& problem) {
  throw std::invalid_argument(key + ": " + problem);
}

// Zero is accepted, which suits the delays; the video lengths get a stricter test at the end of
// parsing.
double Seconds(const nlohmann::json& v, const std::string& key) {
  if (!v.is_number()) Bad(key, "expected a number of seconds");
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < 0.0) Bad(key, "must be a finite number not below 0");
  return d;
}

}  // namespace

LocalAdSettings ParseLocalAdSettings(const nlohmann::json& json) {
  if (!json.is_object()) Bad("Ads", "expected an object of settings");
  LocalAdSettings s;
  for (const auto& item : json.items()) {
    const std::string& key = item.key();
    const nlohmann::json& v = item.value();
    if (key == "gameId") {
      if (!v.is_string()) Bad(key, "expected a string");
      s.gameId = v.get<std::string>();
    } else if (key == "testMode") {
      if (!v.is_boolean()) Bad(key, "expected true or false");
      s.testMode = v.get<bool>();
    } else if (key == "initDelay") {
      s.initDelay = Seconds(v, key);
    } else if (key == "loadDelay") {
      s.loadDelay = Seconds(v, key);
    } else if (key == "fillRate") {
      // Written as a negated range test so that a NaN, for which both comparisons are false, is
      // refused too.
      if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0))
        Bad(key, "expected a number from 0 to 1");
      s.fillRate = v.get<double>();
    } else if (key == "rewardedPlacements") {
      if (!v.is_array()) Bad(key, "expected a list of placement names");
      // The list replaces the default placement instead of adding to it; an empty list leaves no
      // rewarded placement.
      s.rewardedPlacements.clear();
      for (const auto& name : v) {
        if (!name.is_string() || name.get<std::string>().empty())
          Bad(key, "expected non-empty placement names");
        s.rewardedPlacements.push_back(name.get<std::string>());
      }
    } else if (key == "rewardedSeconds") {
      s.rewardedSeconds = Seconds(v, key);
    } else if (key == "interstitialSeconds") {
      s.interstitialSeconds = Seconds(v, key);
    } else if (key == "skipAfter") {
      s.skipAfter = Seconds(v, key);
    } else if (key == "seed") {
      // Negative and fractional numbers fail the type test. The limit is checked before the cast,
      // which would otherwise turn 4294967296 into 0.
      if (!v.is_number_unsigned() || v.get<unsigned long long>() > 0xffffffffull)
        Bad(key, "expected a whole number from 0 to 4294967295");
      s.seed = std::uint32_t(v.get<unsigned long long>());
    } else {
      Bad(key, "not a setting of the ad network");
    }
  }
  // Checked after the loop because Seconds lets zero through, and an ad's progress is divided by
  // its length.
  if (s.rewardedSeconds <= 0.0) Bad("rewardedSeconds", "must be above 0");
  if (s.interstitialSeconds <= 0.0) Bad("interstitialSeconds", "must be above 0");
  return s;
}

LocalAdSettings LoadLocalAdSettings(const IAssetStore& assets) {
  // One bad key discards the good ones as well, because the half-filled struct is lost with the
  // exception.
  try {
    return ParseLocalAdSettings(assets.LoadJson("Ads"));
  } catch (const std::exception& e) {
    LogError(std::string("ad network settings (Ads.json): ") + e.what() +
             "; the network keeps its default settings");
  }
  return {};
}

}  // namespace platform
