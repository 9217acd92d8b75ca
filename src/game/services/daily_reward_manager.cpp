/*
 * Works out from a validated list of days and a few settings-store values whether a reward is due,
 * what it pays and which day follows. Awake fills the list and Start supplies absent progress
 * values; after that each query reads the store again. The wait goes through LatestClaimSeconds,
 * the position through StoredIndex and SequenceFinished. Recording a claim neither pays coins nor
 * checks the wait: the caller does both, and must fetch the amount first, because the claim moves
 * the index on.
 */
#include "game/services/daily_reward_manager.h"

#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "game/data/json_object_reader.h"
#include "game/data/settings_keys.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

constexpr const char* kDailyRewardsAsset = "DailyRewards";
constexpr std::size_t kMaxDays = 9;  // DAY_1 .. DAY_9

// A whole decimal integer and nothing else (a sign allowed), or none.
template <typename Int>
std::optional<Int> ParseWhole(std::string_view text) {
  Int value{};
  const char* end = text.data() + text.size();
  // Parsing stops without an error at the first character that is not a digit, so "12x" yields 12
  // with ptr short of end; comparing the two rejects it. A leading plus or space fails too, and a
  // number too large for Int comes back in ec.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void ReadDay(const nlohmann::json& json, DailyRewardConfiguration& out) {
  // Filled aside and copied out last, so a throw leaves `out` as it was.
  DailyRewardConfiguration read;
  JsonObjectReader reader(json, "DailyRewardConfiguration");
  reader.Read("dayType", read.dayType);
  reader.Read("coinAmount", read.coinAmount);
  reader.RejectUnknownKeys();
  if (read.coinAmount < 0) {
    throw ConfigError("coinAmount", "must not be negative, got " + std::to_string(read.coinAmount));
  }
  out = read;
}

}  // namespace

std::vector<DailyRewardConfiguration> ReadDailyRewardConfigurations(const nlohmann::json& json) {
  if (!json.is_array()) {
    throw ConfigError({}, "expected a list of days, got " + json_values::Show(json));
  }
  if (json.empty() || json.size() > kMaxDays) {
    throw ConfigError({}, "expected 1 to 9 days, got " + std::to_string(json.size()));
  }
  std::vector<DailyRewardConfiguration> days(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    try {
      ReadDay(json[i], days[i]);
      // Strictly increasing, so a repeated day is refused while a gap such as DAY_1, DAY_3 passes.
      if (i > 0 && days[i].dayType <= days[i - 1].dayType) {
        throw ConfigError("dayType", "must come after " + ToString(days[i - 1].dayType) + ", got " +
                                         ToString(days[i].dayType));
      }
    } catch (const ConfigError& e) {
      // Adds the zero-based position to the error: a fault in the third day is reported under
      // "[2]".
      throw e.Within("[" + std::to_string(i) + "]");
    }
  }
  return days;
}

std::string DailyRewardManager::FormatClaimTime(const platform::LocalDateTime& t) {
  return std::to_string(t.year) + ":" + std::to_string(t.month) + ":" + std::to_string(t.day) +
         ":" + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
         std::to_string(t.second);
}

std::optional<platform::LocalDateTime> DailyRewardManager::ParseClaimTime(const std::string& text) {
  int parts[6] = {};
  std::string_view rest(text);
  for (int i = 0; i < 6; ++i) {
    const std::size_t colon = rest.find(':');
    const bool last = i == 5;
    // The first five parts must be followed by a colon and the sixth must not: "2024:5:1:9:30"
    // fails at its fifth part, and a seventh part fails at the sixth.
    if (last != (colon == std::string_view::npos)) return std::nullopt;
    const auto value = ParseWhole<int>(rest.substr(0, colon));
    if (!value) return std::nullopt;
    parts[i] = *value;
    rest = last ? std::string_view() : rest.substr(colon + 1);
  }
  const platform::LocalDateTime time{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
  // A real moment reads back as itself: this rejects month 13, 31 February, hour 24.
  if (time.year < 1 || platform::UnixSecondsToCivil(platform::CivilToUnixSeconds(time)) != time) {
    return std::nullopt;
  }
  return time;
}

void DailyRewardManager::Awake() {
  try {
    dailyRewardConfigurations =
        ReadDailyRewardConfigurations(platform::Assets().LoadJson(kDailyRewardsAsset));
  } catch (const std::exception& e) {
    dailyRewardConfigurations.clear();
    platform::LogError(std::string("daily rewards: ") + e.what() +
                       "; no daily reward days, a claim pays nothing");
  }
}

void DailyRewardManager::Start() {
  platform::ISettingsStore& store = platform::Settings();
  // Written only when absent, so a restart of the app keeps the player's progress.
  if (!store.HasKey(SettingsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX)) {
    store.SetInt(SettingsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0);
  }
  if (!store.HasKey(SettingsKeys::PPK_IS_CLAIMED_LAST_REWARD)) {
    store.SetInt(SettingsKeys::PPK_IS_CLAIMED_LAST_REWARD, 0);
  }
}

int DailyRewardManager::StoredIndex() const {
  const int stored =
      platform::Settings().GetInt(SettingsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0);
  const int count = static_cast<int>(dailyRewardConfigurations.size());
  if (stored < 0) return 0;
  // The list's length is a legal result although no day has that index: with 7 days, a stored 9
  // gives 7. SequenceFinished relies on it, and code that indexes the list must ask that method
  // first.
  return stored > count ? count : stored;
}

bool DailyRewardManager::SequenceFinished() const {
  if (platform::Settings().GetInt(SettingsKeys::PPK_IS_CLAIMED_LAST_REWARD, 0) == 1) return true;
  // Without the empty check, index 0 of an empty list would count as finished; with no days only
  // the flag decides.
  return !dailyRewardConfigurations.empty() &&
         StoredIndex() >= static_cast<int>(dailyRewardConfigurations.size());
}

std::optional<std::int64_t> DailyRewardManager::LatestClaimSeconds() const {
  const platform::ISettingsStore& store = platform::Settings();
  if (store.HasKey(SettingsKeys::PPK_SAVED_UTC_SECONDS_OF_LATEST_REWARD)) {
    const auto seconds = ParseWhole<std::int64_t>(
        store.GetString(SettingsKeys::PPK_SAVED_UTC_SECONDS_OF_LATEST_REWARD));
    // Unreadable seconds do not end the search: the local-time text below is tried next.
    if (seconds) return seconds;
  }
  if (!store.HasKey(SettingsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD)) return std::nullopt;
  const std::string text = store.GetString(SettingsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD);
  const auto local = ParseClaimTime(text);
  if (!local) {
    platform::LogWarning("daily rewards: the stored claim time '" + text +
                         "' cannot be read; the reward counts as due and the next claim "
                         "rewrites it");
    return std::nullopt;
  }
  return platform::Clock().ToUnixSeconds(*local);
}

void DailyRewardManager::StoreClaimTime(std::int64_t seconds) const {
  platform::ISettingsStore& store = platform::Settings();
  store.SetString(SettingsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD,
                  FormatClaimTime(platform::Clock().FromUnixSeconds(seconds)));
  store.SetString(SettingsKeys::PPK_SAVED_UTC_SECONDS_OF_LATEST_REWARD, std::to_string(seconds));
}

int DailyRewardManager::TimeRemainsTillNextReward() {
  const std::optional<std::int64_t> latest = LatestClaimSeconds();
  if (!latest) return 0;
  const std::int64_t now = platform::Clock().UnixSeconds();
  // A claim made 3600 s ago leaves 86400 - 3600 = 82800. One dated 10 s ahead gives 86410, more
  // than a day, which is how a future claim is recognised.
  const std::int64_t remaining = kSecondsPerDay - (now - *latest);
  if (remaining > kSecondsPerDay) {
    // The claim lies in the future: the clock was fast when it was made. Wait a day from
    // now rather than until the clock catches up with it.
    StoreClaimTime(now);
    return kSecondsPerDay;
  }
  if (remaining > 0) return static_cast<int>(remaining);
  // The wait is over here, so this query also writes. Flag and index are reset together, since
  // either alone could keep SequenceFinished true, and the callback runs last so that a screen it
  // refreshes reads day 1.
  if (SequenceFinished()) {
    platform::ISettingsStore& store = platform::Settings();
    store.SetInt(SettingsKeys::PPK_IS_CLAIMED_LAST_REWARD, 0);
    store.SetInt(SettingsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0);
    if (onSequenceRestarted) onSequenceRestarted();
  }
  return 0;
}

void DailyRewardManager::HandleClaimedCurrentDailyReward() {
  StoreClaimTime(platform::Clock().UnixSeconds());
  // A claim after a finished sequence that nobody restarted yet is day 1's.
  const int index = SequenceFinished() ? 0 : StoredIndex();
  // With 7 days, claiming index 2 stores 3 and flag 0; claiming index 6 stores 7 and flag 1. The
  // flag is written on each claim, so the first claim of a new round clears it unless the list has
  // a single day.
  const int next = index + 1;
  const int count = static_cast<int>(dailyRewardConfigurations.size());
  platform::ISettingsStore& store = platform::Settings();
  store.SetInt(SettingsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX,
               next < count ? next : count);
  store.SetInt(SettingsKeys::PPK_IS_CLAIMED_LAST_REWARD, next >= count ? 1 : 0);
}

int DailyRewardManager::GetCoinAmountOfCurrentDailyReward() const {
  if (dailyRewardConfigurations.empty()) return 0;
  // The same choice as in HandleClaimedCurrentDailyReward, so the amount matches the day that
  // claim records. StoredIndex equals the list's length only when the sequence is finished, which
  // keeps the index inside the list.
  const int index = SequenceFinished() ? 0 : StoredIndex();
  return dailyRewardConfigurations[static_cast<std::size_t>(index)].coinAmount;
}

}  // namespace Brisvane
