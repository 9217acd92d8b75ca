/*
 * Assembles the locator object piece by piece, then lays the values of the settings asset over the
 * services' built-in defaults. CreateServicesObject adds the locator, leaves early if that copy is
 * already gone, wires the services and hands the parsed asset to ApplyServicesSettings. That
 * function reads the wallet, share and leaderboard sections into temporary values and assigns them
 * only after the last check, so a ConfigError leaves those three services as they were. The store
 * link from the command line is applied last and so replaces the one from the asset.
 */
#include "game/services/services_factory.h"

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "game/data/config_error.h"
#include "game/data/json_object_reader.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_settings.h"
#include "game/services/admob_controller.h"
#include "game/services/character_container.h"
#include "game/services/coin_manager.h"
#include "game/services/daily_reward_manager.h"
#include "game/services/leaderboard_manager.h"
#include "game/services/notification_manager.h"
#include "game/services/primary_ad_controller.h"
#include "game/services/services_manager.h"
#include "game/services/share_manager.h"
#include "game/services/sound_manager.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

constexpr const char* kSettingsAsset = "Services";

// The sections Services.json may hold: the locator's field names.
constexpr std::array<std::string_view, 8> kSections = {
    "soundManager",       "coinManager",        "shareManager",        "characterContainer",
    "dailyRewardManager", "leaderboardManager", "notificationManager", "adManager"};

void NameClips(SoundManager& sound) {
  sound.button = "button";
  sound.collectCoinItem = "collect_coin_item";
  sound.objectTakeDamage = "object_take_damage";
  sound.objectExploded = "object_exploded";
  sound.touchObject = "touch_object";
  sound.createLetter = "create_letter";
  sound.mergeLetter = "merge_letter";
  sound.letterExplode = "letter_explode";
  sound.collectBooster = "collect_booster";
  sound.createBomb = "create_bomb";
  sound.createCanon = "create_canon";
  sound.canonFire = "canon_fire";
  sound.levelCompleted = "level_completed";
  sound.levelFailed = "level_failed";
  sound.rewarded = "rewarded";
  sound.tick = "tick";
  sound.unlock = "unlock";
  // Taken from the constant that IsFeedbackClip compares with, so the clip played and the clip
  // recognised as feedback cannot drift apart.
  sound.mergePop = SoundManager::kMergePopClip;
}

// Holds the wallet values between the check and the assignment, so a section that fails halfway
// never reaches the CoinManager.
struct WalletSettings {
  int initialCoins = 0;
  int minRewardedCoins = 0;
  int maxRewardedCoins = 0;
};

// Starts from the wallet's present values, so a field that Read does not fill keeps its value and
// the range checks run on the combined result. With a present maximum of 50, a section giving only
// minRewardedCoins 60 is refused, because 50 <= 60.
WalletSettings ReadWalletSettings(const nlohmann::json& json, const CoinManager& defaults) {
  WalletSettings s{defaults.initialCoins, defaults.minRewardedCoins, defaults.maxRewardedCoins};
  JsonObjectReader reader(json, "CoinManager");
  reader.Read("initialCoins", s.initialCoins);
  reader.Read("minRewardedCoins", s.minRewardedCoins);
  reader.Read("maxRewardedCoins", s.maxRewardedCoins);
  // No list of allowed keys is passed: the reader learns them from the Read calls, so a new field
  // has to be read above this line.
  reader.RejectUnknownKeys();
  if (s.initialCoins < 0) {
    throw ConfigError("initialCoins",
                      "must not be negative, got " + std::to_string(s.initialCoins));
  }
  if (s.minRewardedCoins < 0) {
    throw ConfigError("minRewardedCoins",
                      "must not be negative, got " + std::to_string(s.minRewardedCoins));
  }
  // Equal bounds are refused too: 20 and 20 throws, 20 and 21 passes.
  if (s.maxRewardedCoins <= s.minRewardedCoins) {
    throw ConfigError("maxRewardedCoins", "must be greater than minRewardedCoins (" +
                                              std::to_string(s.minRewardedCoins) + "), got " +
                                              std::to_string(s.maxRewardedCoins));
  }
  return s;
}

// Returns the amount instead of writing it to the service, so the caller can hold it back until
// the other sections are checked.
int ReadMaxUserAmount(const nlohmann::json& json, int current) {
  int amount = current;
  JsonObjectReader reader(json, "LeaderboardManager");
  reader.Read("maxUserAmount", amount);
  reader.RejectUnknownKeys();
  return amount;
}

}  // namespace

void ApplyServicesSettings(const nlohmann::json& json, ServicesManager& services) {
  if (!json.is_object()) {
    throw ConfigError({}, "expected an object of service sections, got " + json_values::Show(json));
  }
  // Names are checked before any section is read, so one misspelt section rejects the whole asset.
  // A section can be listed without being read below, as soundManager is; it is then accepted and
  // changes nothing.
  for (const auto& item : json.items()) {
    bool known = false;
    for (std::string_view section : kSections) known = known || item.key() == section;
    if (!known) throw ConfigError(item.key(), "not a service of the locator");
  }
  // Stays empty when the section or the service is absent. A filled value therefore also proves
  // that the service pointer is not null, which the assignments at the end rely on.
  std::optional<int> maxUserAmount;
  LeaderboardManager* leaderboard = services.LeaderboardManager();
  if (const auto it = json.find("leaderboardManager"); leaderboard != nullptr && it != json.end()) {
    try {
      maxUserAmount = ReadMaxUserAmount(*it, leaderboard->maxUserAmount);
    } catch (const ConfigError& e) {
      // Adds the section name to the error, which so far names only the key inside the section.
      throw e.Within("leaderboardManager");
    }
  }
  CoinManager* wallet = services.CoinManager();
  ShareManager* share = services.ShareManager();
  std::optional<WalletSettings> walletSettings;
  std::optional<ShareManager::Settings> shareSettings;
  if (const auto it = json.find("coinManager"); wallet != nullptr && it != json.end()) {
    try {
      walletSettings = ReadWalletSettings(*it, *wallet);
    } catch (const ConfigError& e) {
      throw e.Within("coinManager");
    }
  }
  if (const auto it = json.find("shareManager"); share != nullptr && it != json.end()) {
    try {
      shareSettings = ShareManager::ReadSettings(*it, *share);
    } catch (const ConfigError& e) {
      throw e.Within("shareManager");
    }
  }
  // The ads check their whole section before they change; the others change after them.
  AdManager* ads = services.AdManager();
  if (const auto it = json.find("adManager");
      it != json.end() && ads != nullptr && ads->primaryAdController) {
    // Has to stay after the readers above and before the assignments below: a bad wallet or share
    // section then stops the ads from changing, and a bad ads section stops the other services
    // from changing.
    try {
      ApplyAdSettings(*it, *ads, *ads->primaryAdController);
    } catch (const ConfigError& e) {
      throw e.Within("adManager");
    }
  }
  if (walletSettings) {
    wallet->initialCoins = walletSettings->initialCoins;
    wallet->minRewardedCoins = walletSettings->minRewardedCoins;
    wallet->maxRewardedCoins = walletSettings->maxRewardedCoins;
  }
  if (shareSettings) share->ApplySettings(*shareSettings);
  if (maxUserAmount) leaderboard->maxUserAmount = *maxUserAmount;
}

// The locator goes on before the services, so a surplus copy is noticed before any service is
// added to it.
ServicesManager* CreateServicesObject() {
  engine::GameObject* object = engine::CreateGameObject("Services");
  auto& services = object->AddComponent<ServicesManager>();
  // A live copy made while another locator exists has destroyed its object already.
  if (!object->IsAlive()) return ServicesManager::Instance();

  auto& sound = object->AddComponent<SoundManager>();
  NameClips(sound);
  services.soundManager = &sound;
  services.coinManager = &object->AddComponent<CoinManager>();
  services.shareManager = &object->AddComponent<ShareManager>();
  services.characterContainer = &object->AddComponent<CharacterContainer>();
  services.dailyRewardManager = &object->AddComponent<DailyRewardManager>();
  services.leaderboardManager = &object->AddComponent<LeaderboardManager>();
  services.notificationManager = &object->AddComponent<NotificationManager>();
  auto& ads = object->AddComponent<AdManager>();
  // Wired before the settings are applied, because ApplyServicesSettings skips the adManager
  // section when this reference is empty.
  ads.primaryAdController = &object->AddComponent<PrimaryAdController>();
  ads.admobController = &object->AddComponent<AdmobController>();
  services.adManager = &ads;

  // Runs after the wiring, since the services are looked up through the locator and absent ones
  // are skipped. A failure to load, parse or check ends here as a log line, so it does not stop
  // the caller.
  try {
    ApplyServicesSettings(platform::Assets().LoadJson(kSettingsAsset), services);
  } catch (const std::exception& e) {
    platform::LogError(std::string("services settings: ") + e.what() +
                       "; the services keep their default settings");
  }
  // A store link given on the command line wins over the assets' one.
  if (ShareManager* share = services.ShareManager();
      share != nullptr && !platform::Get().storeLink.empty()) {
    // Sits outside the try block, so the link takes effect even when the asset was rejected.
    share->appUrl = platform::Get().storeLink;
  }
  return &services;
}

}  // namespace Brisvane
