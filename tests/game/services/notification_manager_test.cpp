// The reminders: channels from creation on, the pair scheduled at each pause (after a
// claim, while the reward is due), only the latest pair pending, and the reward reminder
// withdrawn when the app comes back.
#include "game/services/notification_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/settings_keys.h"
#include "game/services/daily_reward_manager.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/services/services_test_support.h"

namespace {

using Brisvane::NotificationManager;
using platform::LocalDateTime;

// Both ids are compared as plain text: as keys of Channels(), as the channelId of pending entries
// and inside the expected "register" calls. They have to match the manager's own spelling letter
// for letter.
constexpr const char* kDaily = "daily_notification_chanel_id";
constexpr const char* kReward = "reward_coins_notification_chanel_id";

class NotificationManagerTest : public services_test::ServicesTest {
 protected:
  NotificationManagerTest() {
    // Replaces the one-day table that the base constructor put in. It has to happen before
    // CreateServicesObject, because the reward days are read when the services are created.
    assets.otherJson["DailyRewards"] =
        R"([{"dayType":"DAY_1","coinAmount":10},{"dayType":"DAY_2","coinAmount":20}])";
    // Noon on 1 June 2024 is the base for the fire times written out in the tests below.
    clock.Set({2024, 6, 1, 12, 0, 0});
    services = Brisvane::CreateServicesObject();
  }

  Brisvane::DailyRewardManager& Rewards() { return *services->DailyRewardManager(); }
  // The pending notification on `channel`; fails the test when there is not exactly one.
  platform::ScheduledNotification PendingOn(const std::string& channel) {
    // With nothing found the caller gets a default-constructed notification, so its comparisons
    // fail normally instead of front() being called on an empty vector. The size check is an
    // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    std::vector<platform::ScheduledNotification> found;
    for (const auto& n : notifications.Pending())
      if (n.channelId == channel) found.push_back(n);
    EXPECT_EQ(found.size(), 1u) << "on " << channel;
    return found.empty() ? platform::ScheduledNotification{} : found.front();
  }

  Brisvane::ServicesManager* services = nullptr;
};

TEST_F(NotificationManagerTest, ChannelsAreRegisteredAtCreationAndStartCancelsWhatWasLeft) {
  // No frame has run yet; the fixture's constructor has only created the services, so the
  // registrations must come from creation itself.
  ASSERT_EQ(notifications.Channels().size(), 2u) << "registered before the first frame";
  const platform::NotificationChannel& daily = notifications.Channels().at(kDaily);
  EXPECT_EQ(daily.name, "Daily Notification Channel");
  EXPECT_EQ(daily.description, "Generic Notifications");
  EXPECT_EQ(daily.importance, platform::NotificationImportance::Default);
  EXPECT_EQ(notifications.Channels().at(kReward).name, "Rewar Coins Notification Channel");

  Frames(1);
  // The whole call log is compared, so order counts and any extra call fails the test: both
  // registrations first, then the two cancels of the first frame.
  const std::vector<std::string> expected = {"register " + std::string(kDaily),
                                             "register " + std::string(kReward), "cancel-displayed",
                                             "cancel-scheduled"};
  EXPECT_EQ(notifications.Calls(), expected);
}

TEST_F(NotificationManagerTest, APauseBeforeTheFirstFrameStillSchedulesBoth) {
  world.engine().SetApplicationPaused(true);
  EXPECT_EQ(notifications.Pending().size(), 2u);
}

TEST_F(NotificationManagerTest, ThePauseSchedulesTheRewardReminderForWhenTheRewardIsDue) {
  struct Case {
    const char* name;
    bool claim;
    int secondsAfterClaim;
    LocalDateTime rewardFire;
  };
  // The reward wait runs from the claim, not from the pause: claimed at 12:00 and paused at 14:00,
  // the reminder still fires at 12:00 the next day. With the reward already due it fires 30
  // seconds after the pause.
  const Case cases[] = {
      {"right after a claim", true, 0, {2024, 6, 2, 12, 0, 0}},
      {"two hours after a claim", true, 7200, {2024, 6, 2, 12, 0, 0}},
      {"while the reward is due", false, 0, {2024, 6, 1, 12, 0, 30}},
  };
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case because the second one leaves the clock at 14:00. The claim must
    // come before the advance, so that it is stamped 12:00.
    clock.Set({2024, 6, 1, 12, 0, 0});
    if (c.claim) Rewards().HandleClaimedCurrentDailyReward();
    clock.Advance(c.secondsAfterClaim);
    world.engine().SetApplicationPaused(true);
    EXPECT_EQ(PendingOn(kReward).notification.fireTime, c.rewardFire);
    EXPECT_EQ(PendingOn(kReward).notification.title, "Hey. What's up !!!");
    EXPECT_EQ(PendingOn(kReward).notification.text, "Your reward is ready. Claim it now !!!");
    // The daily reminder counts one day from the pause instead, so in the two-hour case it fires
    // at 14:00 while the reward reminder fires at 12:00.
    EXPECT_EQ(PendingOn(kDaily).notification.fireTime,
              clock.FromUnixSeconds(clock.UnixSeconds() + 86400));
    EXPECT_EQ(PendingOn(kDaily).notification.text, "Come back. There are new levels !!!");
    // Resuming withdraws the reward reminder, and the next pause replaces the daily one; otherwise
    // PendingOn would find two on a channel.
    world.engine().SetApplicationPaused(false);
    // Make the next case start claimable.
    settings.SetString(Brisvane::SettingsKeys::PPK_SAVED_UTC_SECONDS_OF_LATEST_REWARD, "0");
  }
}

TEST_F(NotificationManagerTest, TwoPausesLeaveOnlyTheSecondPair) {
  Frames(1);
  world.engine().SetApplicationPaused(true);
  world.engine().SetApplicationPaused(false);
  clock.Advance(600);
  world.engine().SetApplicationPaused(true);
  ASSERT_EQ(notifications.Pending().size(), 2u);
  // The second pause is at 12:10:00, so the times are 12:10:00 the next day and 12:10:30 today.
  // Leftovers of the first pair would show as 12:00:00 and 12:00:30.
  EXPECT_EQ(PendingOn(kDaily).notification.fireTime, (LocalDateTime{2024, 6, 2, 12, 10, 0}));
  EXPECT_EQ(PendingOn(kReward).notification.fireTime, (LocalDateTime{2024, 6, 1, 12, 10, 30}));
}

// A full-screen ad pauses the app too: the reminder scheduled behind it must not fire after
// the player came back and claimed.
TEST_F(NotificationManagerTest, ComingBackWithdrawsTheRewardReminderPendingOrShown) {
  Frames(1);
  world.engine().SetApplicationPaused(true);
  // 45 seconds is past the 30-second reward reminder but far short of the daily one, so exactly
  // one notification is delivered.
  clock.Advance(45);
  ASSERT_EQ(notifications.DeliverDue(clock.Now(), clock), 1) << "the reward reminder is shown";
  ASSERT_EQ(notifications.Displayed().size(), 1u);

  world.engine().SetApplicationPaused(false);
  EXPECT_TRUE(notifications.Displayed().empty());
  ASSERT_EQ(notifications.Pending().size(), 1u);
  EXPECT_EQ(notifications.Pending()[0].channelId, kDaily) << "the daily reminder stays";

  world.engine().SetApplicationPaused(true);
  EXPECT_EQ(notifications.Pending().size(), 2u) << "the next pause schedules both again";
}

}  // namespace
