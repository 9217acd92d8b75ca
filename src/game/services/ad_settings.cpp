/*
 * Reads the ad section in two stages, so that a bad file leaves both components as they were.
 * ApplyAdSettings copies the manager's present values into locals, reads over them and checks
 * them, and does the same for the primary controller through PrimarySettings. Only when both parts
 * have passed are the fields assigned. The from_json overloads are what the JSON library calls for
 * the rule, flag and section types.
 */
#include "game/services/ad_settings.h"

#include <string>

#include "game/data/config_error.h"
#include "game/data/json_object_reader.h"
#include "game/services/ad_manager.h"
#include "game/services/primary_ad_controller.h"

namespace Brisvane {

void from_json(const nlohmann::json& json, InterstitialAdConfiguration& out);

// Found by argument-dependent lookup, so it has to stay in the namespace of its type. It fills a
// local rule and assigns out last, so a rule that fails a check leaves out untouched.
void from_json(const nlohmann::json& json, InterstitialAdConfiguration& out) {
  InterstitialAdConfiguration rule;
  JsonObjectReader reader(json, "InterstitialAdConfiguration");
  reader.Read("ingameStateWhenShowingAd", rule.ingameStateWhenShowingAd);
  reader.Read("ingameStateAmountWhenShowingAd", rule.ingameStateAmountWhenShowingAd);
  reader.Read("delayTimeWhenShowingAd", rule.delayTimeWhenShowingAd);
  reader.Read("listInterstitialAdType", rule.listInterstitialAdType);
  reader.RejectUnknownKeys();
  if (rule.ingameStateAmountWhenShowingAd < 0)
    throw ConfigError("ingameStateAmountWhenShowingAd", "must not be negative");
  if (rule.delayTimeWhenShowingAd < 0.f)
    throw ConfigError("delayTimeWhenShowingAd", "must not be negative");
  out = rule;
}

namespace {

// Wraps a bool to give it a from_json of its own, which takes only true or false; a 1 or a "true"
// in quotes is an error that shows the value found.
struct Flag {
  bool value = false;
};
void from_json(const nlohmann::json& json, Flag& out) {
  if (!json.is_boolean())
    throw ConfigError({}, "expected true or false, got " + json_values::Show(json));
  out.value = json.get<bool>();
}

void NotNegative(float value, const char* key) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is rejected
  // too.
  if (!(value >= 0.f)) throw ConfigError(key, "must not be negative");
}

void NotEmpty(const std::string& value, const char* key) {
  if (value.empty()) throw ConfigError(key, "must not be empty");
}

// The primary controller's settings, apart from the component.
struct PrimarySettings {
  std::string adGameID, bannerAdID, interstitialAdID, rewardedVideoAdID;
  bool enableTestMode = false;
  float retryWaitTime = 0.f, maxRetryWaitTime = 0.f;
};

PrimarySettings SettingsOf(const PrimaryAdController& c) {
  // Filled by position: the order must match the fields of PrimarySettings. Two identifiers
  // swapped here would still compile, as they are all strings.
  return {c.adGameID,       c.bannerAdID,    c.interstitialAdID, c.rewardedVideoAdID,
          c.enableTestMode, c.retryWaitTime, c.maxRetryWaitTime};
}

// Holds the section until it is read on its own.
struct Section {
  // Starts as an empty object, so without the section ReadPrimary still gets an object to read.
  nlohmann::json json = nlohmann::json::object();
};
void from_json(const nlohmann::json& json, Section& out) {
  if (!json.is_object())
    throw ConfigError({}, "expected an object, got " + json_values::Show(json));
  out.json = json;
}

// Starts from the controller's present values and checks the merged result, so a value that was
// not in the file must pass as well. adGameID is the one identifier that may be empty.
PrimarySettings ReadPrimary(const nlohmann::json& json, const PrimarySettings& defaults) {
  PrimarySettings p = defaults;
  Flag testMode{defaults.enableTestMode};
  JsonObjectReader reader(json, "PrimaryAdController");
  reader.Read("adGameID", p.adGameID);
  reader.Read("bannerAdID", p.bannerAdID);
  reader.Read("interstitialAdID", p.interstitialAdID);
  reader.Read("rewardedVideoAdID", p.rewardedVideoAdID);
  reader.Read("enableTestMode", testMode);
  reader.Read("retryWaitTime", p.retryWaitTime);
  reader.Read("maxRetryWaitTime", p.maxRetryWaitTime);
  reader.RejectUnknownKeys();
  p.enableTestMode = testMode.value;
  NotEmpty(p.bannerAdID, "bannerAdID");
  NotEmpty(p.interstitialAdID, "interstitialAdID");
  NotEmpty(p.rewardedVideoAdID, "rewardedVideoAdID");
  if (p.interstitialAdID == p.rewardedVideoAdID)
    throw ConfigError("rewardedVideoAdID", "must differ from interstitialAdID");
  if (!(p.retryWaitTime > 0.f)) throw ConfigError("retryWaitTime", "must be above 0");
  // Equal waits pass: 5 and 5 is accepted, 5 and 4 is not.
  if (!(p.maxRetryWaitTime >= p.retryWaitTime))
    throw ConfigError("maxRetryWaitTime", "must not be below retryWaitTime");
  return p;
}

}  // namespace

// The order is the guarantee here: read, check, then assign. A new setting needs its local and its
// check above the first assignment, or a later error would leave the settings half applied.
void ApplyAdSettings(const nlohmann::json& json, AdManager& manager, PrimaryAdController& primary) {
  BannerAdType bannerAdType = manager.bannerAdType;
  float bannerDelay = manager.delayTimeWhenShowingBannerAd;
  std::vector<InterstitialAdConfiguration> rules = manager.listInterstitialAdConfiguration;
  float rewardedDelay = manager.delayTimeWhenShowingRewardedAd;
  float coinsDelay = manager.delayTimeWhenRewardingCoins;
  std::vector<RewardedAdType> rewardedTypes = manager.listRewardedAdType;

  JsonObjectReader reader(json, "AdManager");
  reader.Read("bannerAdType", bannerAdType);
  reader.Read("delayTimeWhenShowingBannerAd", bannerDelay);
  reader.Read("listInterstitialAdConfiguration", rules);
  reader.Read("delayTimeWhenShowingRewardedAd", rewardedDelay);
  reader.Read("delayTimeWhenRewardingCoins", coinsDelay);
  reader.Read("listRewardedAdType", rewardedTypes);
  Section primarySection;
  reader.Read("primaryAdController", primarySection);
  reader.RejectUnknownKeys();
  NotNegative(bannerDelay, "delayTimeWhenShowingBannerAd");
  NotNegative(rewardedDelay, "delayTimeWhenShowingRewardedAd");
  NotNegative(coinsDelay, "delayTimeWhenRewardingCoins");

  PrimarySettings read;
  try {
    read = ReadPrimary(primarySection.json, SettingsOf(primary));
  } catch (const ConfigError& e) {
    // Puts the section's name in front of the key, so the error points to the nested object and
    // not to a key of the manager.
    throw e.Within("primaryAdController");
  }

  // Nothing below rejects a value; all checks of both parts are done.
  manager.bannerAdType = bannerAdType;
  manager.delayTimeWhenShowingBannerAd = bannerDelay;
  manager.listInterstitialAdConfiguration = rules;
  manager.delayTimeWhenShowingRewardedAd = rewardedDelay;
  manager.delayTimeWhenRewardingCoins = coinsDelay;
  manager.listRewardedAdType = rewardedTypes;
  primary.adGameID = read.adGameID;
  primary.bannerAdID = read.bannerAdID;
  primary.interstitialAdID = read.interstitialAdID;
  primary.rewardedVideoAdID = read.rewardedVideoAdID;
  primary.enableTestMode = read.enableTestMode;
  primary.retryWaitTime = read.retryWaitTime;
  primary.maxRetryWaitTime = read.maxRetryWaitTime;
}

}  // namespace Brisvane
