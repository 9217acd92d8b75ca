// The daily reward: a fresh install, the 24-hour wait, the restart after the last day, the
// stored state the rules do not cover (a broken claim time, an index past the list, a
// claim in the future) and the claim time that a change of time zone must not move.
#include "game/services/daily_reward_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "game/data/settings_keys.h"
#include "game/services/services_test_support.h"
#include "platform/files/file_asset_store.h"
#include "support/log_capture.h"

namespace {

using Brisvane::DailyRewardManager;
using Brisvane::SettingsKeys;
using platform::CivilToUnixSeconds;
using platform::LocalDateTime;

constexpr int kDay = 86400;
constexpr const char* kThreeDays =
    R"([{"dayType":"DAY_1","coinAmount":10},{"dayType":"DAY_2","coinAmount":20},
        {"dayType":"DAY_3","coinAmount":30}])";

// Test-only double: a clock with a time zone that can change under it, as a phone's does
// when it travels or daylight saving starts. `utc` moves only when told.
class ZonedTestClock final : public platform::IClock {
 public:
  std::int64_t utc = CivilToUnixSeconds({2024, 6, 1, 12, 0, 0});
  std::int64_t offset = 0;  // seconds east of UTC

  LocalDateTime Now() const override { return FromUnixSeconds(utc); }
  std::int64_t UnixSeconds() const override { return utc; }
  std::int64_t ToUnixSeconds(const LocalDateTime& t) const override {
    return CivilToUnixSeconds(t) - offset;
  }
  LocalDateTime FromUnixSeconds(std::int64_t s) const override {
    return platform::UnixSecondsToCivil(s + offset);
  }
  void SetLocal(const LocalDateTime& local) { utc = CivilToUnixSeconds(local) - offset; }
};

// Before the world, which installs it.
struct ZonedClockDouble {
  ZonedTestClock zonedClock;
};

class DailyRewardManagerTest : protected ZonedClockDouble, public services_test::ServicesTest {
 protected:
  DailyRewardManagerTest() : ServicesTest({.clock = &zonedClock}) {
    assets.otherJson["DailyRewards"] = kThreeDays;
  }

  // The manager as the app makes it, after its first frame.
  DailyRewardManager& Make() {
    manager = &engine::CreateGameObject("DailyReward")->AddComponent<DailyRewardManager>();
    manager->onSequenceRestarted = [this] { ++restarts; };
    Frames(1);
    return *manager;
  }
  int Index() const {
    return settings.GetInt(SettingsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, -99);
  }
  int Flag() const { return settings.GetInt(SettingsKeys::PPK_IS_CLAIMED_LAST_REWARD, -99); }
  std::string LocalKey() const {
    return settings.GetString(SettingsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD);
  }
  // A claim as the daily-reward screen makes it; returns the coins it paid.
  int Claim() {
    const int amount = manager->GetCoinAmountOfCurrentDailyReward();
    manager->HandleClaimedCurrentDailyReward();
    return amount;
  }

  DailyRewardManager* manager = nullptr;
  int restarts = 0;
};

TEST_F(DailyRewardManagerTest, FreshInstallIsClaimableWithTheFirstDayAndStoresTheDefaults) {
  Make();
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(Flag(), 0);
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), 0);
  EXPECT_EQ(manager->GetCoinAmountOfCurrentDailyReward(), 10);
  ASSERT_EQ(manager->DailyRewardConfigurations().size(), 3u);
  EXPECT_EQ(manager->DailyRewardConfigurations()[2].DayType(), Brisvane::DayType::DAY_3);
}

TEST_F(DailyRewardManagerTest, AClaimWaitsExactlyOneDayAndStoresBothForms) {
  Make();
  EXPECT_EQ(Claim(), 10);
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), kDay);
  EXPECT_EQ(LocalKey(), "2024:6:1:12:0:0");
  EXPECT_EQ(settings.GetString(SettingsKeys::PPK_SAVED_UTC_SECONDS_OF_LATEST_REWARD),
            std::to_string(zonedClock.utc));
  EXPECT_EQ(manager->GetCoinAmountOfCurrentDailyReward(), 20);

  zonedClock.utc += 1;
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), kDay - 1);
  zonedClock.utc += kDay - 2;
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), 1);
  zonedClock.utc += 1;
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), 0);
  EXPECT_EQ(Index(), 1) << "a due reward in mid-sequence restarts nothing";
}

TEST_F(DailyRewardManagerTest, TheSequenceRestartsADayAfterItsLastDay) {
  Make();
  for (int expected : {10, 20, 30}) {
    ASSERT_EQ(manager->TimeRemainsTillNextReward(), 0);
    EXPECT_EQ(Claim(), expected);
    zonedClock.utc += kDay - 1;
    if (expected != 30) zonedClock.utc += 1;
  }
  EXPECT_EQ(Index(), 3);
  EXPECT_EQ(Flag(), 1);
  EXPECT_EQ(manager->GetCoinAmountOfCurrentDailyReward(), 10) << "day 1 is shown next";
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), 1);
  EXPECT_EQ(restarts, 0);

  zonedClock.utc += 1;
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), 0);
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(Flag(), 0);
  EXPECT_EQ(restarts, 1) << "the screen is told to clear its marks";
  EXPECT_EQ(Claim(), 10);
  EXPECT_EQ(Index(), 1);
}

// An update that shortens the list leaves a stored index past its end; a damaged store may
// hold a negative one. Either way the next claim pays a day of the list, never reads past
// it, and the index never grows beyond the list.
TEST_F(DailyRewardManagerTest, AStoredIndexOutsideTheListIsAFinishedSequenceOrDayOne) {
  struct Case {
    int storedIndex;
    int hoursSinceClaim;
    int expectedRemaining;
    int expectedIndexAfterQuery;
  };
  const Case cases[] = {
      {7, 25, 0, 0},           // past the end, a day gone: restarts at day 1
      {3, 25, 0, 0},           // at the end with the flag lost: the same
      {7, 1, kDay - 3600, 7},  // past the end, waiting: day 1 is shown, nothing reset yet
      {-4, 25, 0, -4},         // negative: read as day 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored index " + std::to_string(c.storedIndex) + ", " +
                 std::to_string(c.hoursSinceClaim) + " h");
    settings.SetInt(SettingsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, c.storedIndex);
    settings.SetInt(SettingsKeys::PPK_IS_CLAIMED_LAST_REWARD, 0);
    settings.SetString(SettingsKeys::PPK_SAVED_UTC_SECONDS_OF_LATEST_REWARD,
                       std::to_string(zonedClock.utc - std::int64_t(c.hoursSinceClaim) * 3600));
    Make();
    EXPECT_EQ(manager->GetCoinAmountOfCurrentDailyReward(), 10);
    EXPECT_EQ(manager->TimeRemainsTillNextReward(), c.expectedRemaining);
    EXPECT_EQ(Index(), c.expectedIndexAfterQuery);
    EXPECT_EQ(Claim(), 10);
    EXPECT_EQ(Index(), 1) << "the claim was day 1's";
    EXPECT_EQ(Flag(), 0);
  }
}

TEST_F(DailyRewardManagerTest, AClaimInTheFutureWaitsOneDayFromNow) {
  Make();
  Claim();
  zonedClock.utc -= kDay;  // the clock was a day fast at the claim and is now corrected
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), kDay);
  EXPECT_EQ(settings.GetString(SettingsKeys::PPK_SAVED_UTC_SECONDS_OF_LATEST_REWARD),
            std::to_string(zonedClock.utc));
  EXPECT_EQ(LocalKey(), "2024:5:31:12:0:0") << "the local key is rewritten to now as well";
  zonedClock.utc += 3600;
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), kDay - 3600) << "the countdown runs";
  zonedClock.utc += kDay - 3600;
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), 0);
}

TEST_F(DailyRewardManagerTest, AClaimTimeThatDoesNotParseIsNoClaimAndIsRewritten) {
  const char* const broken[] = {"",
                                "yesterday",
                                "2024:6:1:12:0",
                                "2024:6:1:12:0:0:0",
                                "2024:13:1:0:0:0",
                                "2024:2:30:8:0:0",
                                "2024:6:1:24:0:0",
                                "2024:6:1:12:0:x",
                                "2024:6:1:12:0:0 ",
                                "2024::1:12:0:0"};
  for (const char* text : broken) {
    SCOPED_TRACE(std::string("stored '") + text + "'");
    settings.SetString(SettingsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, text);
    settings.SetString(SettingsKeys::PPK_SAVED_UTC_SECONDS_OF_LATEST_REWARD, "not a number");
    settings.SetInt(SettingsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 1);
    Make();
    platform_test::LogCapture log;
    EXPECT_EQ(manager->TimeRemainsTillNextReward(), 0);
    EXPECT_FALSE(log.lines().empty()) << "the unreadable value is logged";
    EXPECT_EQ(Claim(), 20);
    EXPECT_EQ(LocalKey(), "2024:6:1:12:0:0");
    EXPECT_EQ(manager->TimeRemainsTillNextReward(), kDay);
  }
}

TEST_F(DailyRewardManagerTest, TheLastSecondOfTheYearIsWrittenAndReadBackToTheSameMoment) {
  zonedClock.SetLocal({2024, 12, 31, 23, 59, 59});
  Make();
  Claim();
  EXPECT_EQ(LocalKey(), "2024:12:31:23:59:59");
  const auto parsed = DailyRewardManager::ParseClaimTime(LocalKey());
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, (LocalDateTime{2024, 12, 31, 23, 59, 59}));

  // An install that stored only the local form (before the UTC key existed).
  platform::MemorySettingsStore oldInstall;
  oldInstall.SetString(SettingsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, LocalKey());
  world.ReplaceServices([&](platform::Services& s) { s.settings = &oldInstall; });
  zonedClock.SetLocal({2025, 1, 1, 23, 59, 58});
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), 1);
  zonedClock.utc += 1;
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), 0);
  world.ReplaceServices([&](platform::Services& s) { s.settings = &settings; });
}

// The local form alone would make the reward due three hours early after flying east.
TEST_F(DailyRewardManagerTest, AChangeOfTimeZoneDoesNotMoveTheNextReward) {
  Make();
  Claim();
  zonedClock.offset += 3 * 3600;
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), kDay);
  zonedClock.utc += kDay - 1;
  EXPECT_EQ(manager->TimeRemainsTillNextReward(), 1);
  zonedClock.utc += 1;
  Claim();
  EXPECT_EQ(LocalKey(), "2024:6:2:15:0:0") << "the local key keeps its form, in the new zone";
}

TEST_F(DailyRewardManagerTest, ABrokenDayListIsEmptyAndPaysNothing) {
  const char* const lists[] = {
      "[]",
      R"({"dayType":"DAY_1"})",
      R"([{"dayType":"DAY_1","coinAmount":-5}])",
      R"([{"dayType":"DAY_2","coinAmount":5},{"dayType":"DAY_1","coinAmount":5}])",
      R"([{"dayType":"DAY_10","coinAmount":5}])",
      R"([{"dayType":"DAY_1","coins":5}])"};
  for (const char* list : lists) {
    SCOPED_TRACE(list);
    assets.otherJson["DailyRewards"] = list;
    platform_test::LogCapture log;
    Make();
    EXPECT_TRUE(manager->DailyRewardConfigurations().empty());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(manager->GetCoinAmountOfCurrentDailyReward(), 0);
    manager->HandleClaimedCurrentDailyReward();
    EXPECT_EQ(manager->GetCoinAmountOfCurrentDailyReward(), 0);
  }
}

TEST(DailyRewardsContent, TheShippedListHasSevenToNineDaysInOrder) {
  platform::FileAssetStore assets(ORVELLA_TEST_ASSETS);
  const auto days = Brisvane::ReadDailyRewardConfigurations(assets.LoadJson("DailyRewards"));
  EXPECT_GE(days.size(), 7u);
  EXPECT_LE(days.size(), 9u);
  for (std::size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(days[i].DayType()), i);
    EXPECT_GT(days[i].CoinAmount(), 0);
  }
}

}  // namespace
