#pragma once
// Hands out the daily coin reward: a fixed sequence of days, one claim per 24 hours of the
// device clock, the sequence starting again at its first day 24 hours after its last day
// was claimed. Every bit of state is in the settings store, so the wait runs across
// restarts of the app.
//
// The stored state is read defensively, since an update or a changed clock can leave it in
// a shape the rules do not cover:
// - a latest-claim time that does not parse counts as no claim (the reward is due) and is
//   rewritten by the next claim;
// - a day index at or past the end of the list (the list was shortened) counts as a
//   finished sequence: the next claim pays day 1 and the sequence restarts 24 hours after
//   the latest claim; a negative index counts as 0;
// - a latest claim in the future (the clock was fast, then corrected) is replaced by now,
//   so the wait is 24 hours from now instead of frozen at 24 hours for as long;
// - each claim is also stored as UTC seconds, which a change of time zone or daylight
//   saving does not move; it is preferred when present. The local-time key is still
//   written in its year:month:day:hour:minute:second form.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "game/data/enums.h"
#include "platform/clock.h"

namespace Brisvane {

struct DailyRewardConfiguration {
  Brisvane::DayType dayType = Brisvane::DayType::DAY_1;
  int coinAmount = 0;

  Brisvane::DayType DayType() const { return dayType; }
  int CoinAmount() const { return coinAmount; }
};

class DailyRewardManager : public engine::Component {
 public:
  static constexpr int kSecondsPerDay = 86400;

  // The days in order, read from the "DailyRewards" asset (assets/DailyRewards.json) when
  // the manager is created; empty (and the error logged) when the asset is missing or
  // broken, in which case a claim pays nothing.
  std::vector<DailyRewardConfiguration> dailyRewardConfigurations;
  const std::vector<DailyRewardConfiguration>& DailyRewardConfigurations() const {
    return dailyRewardConfigurations;
  }

  // Called when the sequence restarts at day 1, so that a daily-reward screen can refresh
  // the claimed marks of its rows. Empty until such a screen sets it.
  std::function<void()> onSequenceRestarted;

  void Awake() override;
  // Stores 0 under the day index and the last-day flag when either is absent.
  void Start() override;

  // Seconds until the next claim, 0 to 86400; 0 means the reward is due. Once 24 hours
  // have passed after the last day of the sequence, restarts the sequence.
  int TimeRemainsTillNextReward();
  // Records a claim now and moves on to the next day.
  void HandleClaimedCurrentDailyReward();
  // The coins the next claim pays; 0 with no days configured.
  int GetCoinAmountOfCurrentDailyReward() const;

  // The stored local-time text: year:month:day:hour:minute:second, without padding.
  static std::string FormatClaimTime(const platform::LocalDateTime& time);
  // The text read back; none unless it is six integers that name a real calendar moment.
  static std::optional<platform::LocalDateTime> ParseClaimTime(const std::string& text);

 private:
  // The index of the day claimable next, limited to the list (a finished sequence gives
  // the list's length).
  int StoredIndex() const;
  // Whether the sequence is finished: the flag is set or the index is at the list's end.
  bool SequenceFinished() const;
  // Epoch seconds of the latest claim, or none when there is no readable claim.
  std::optional<std::int64_t> LatestClaimSeconds() const;
  // Stores `seconds` (now) as the latest claim under both keys.
  void StoreClaimTime(std::int64_t seconds) const;
};

// Reads the "DailyRewards" asset: a list of one to nine days, each with `dayType` and
// `coinAmount` (not negative), day types in increasing order. Throws ConfigError naming
// the entry and key.
std::vector<DailyRewardConfiguration> ReadDailyRewardConfigurations(const nlohmann::json& json);

}  // namespace Brisvane
