/*
 * Drives the recording notification service through channel registration, scheduling, delivery and
 * cancelling. A channel has to be registered before anything can be scheduled on it; after that
 * DeliverDue moves due entries from the pending list to the displayed one and puts repeating ones
 * back. The two lists are cancelled separately.
 */
#include "platform/recording/recording_notifications.h"

#include "platform/recording/settable_clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

Notification At(const std::string& title, const LocalDateTime& when, std::int64_t repeat = 0) {
  Notification n;
  n.title = title;
  n.text = title + " text";
  n.fireTime = when;
  n.repeatIntervalSeconds = repeat;
  return n;
}

TEST(RecordingNotificationsTest, SchedulesOnRegisteredChannelsOnlyAndCancels) {
  RecordingNotifications notifications;
  // Scheduling on an unregistered channel returns 0 and leaves nothing pending, but the attempt is
  // still logged as "drop daily".
  EXPECT_EQ(notifications.Schedule("daily", At("early", {2024, 1, 1, 0, 0, 0})), 0);
  notifications.RegisterChannel({"daily", "Daily Notification Channel", "Generic Notifications"});
  const int id = notifications.Schedule("daily", At("reminder", {2024, 1, 2, 9, 0, 0}));
  EXPECT_GT(id, 0);
  ASSERT_EQ(notifications.Pending().size(), 1u);
  // At never sets smallIcon, so this is the value a notification has by default.
  EXPECT_EQ(notifications.Pending()[0].notification.smallIcon, "icon");
  EXPECT_EQ(notifications.Channels().at("daily").importance, NotificationImportance::Default);
  EXPECT_EQ(notifications.Channels().at("daily").lockScreenVisibility,
            LockScreenVisibility::Private);

  notifications.CancelAllScheduled();
  EXPECT_TRUE(notifications.Pending().empty());
  EXPECT_EQ(notifications.Calls(),
            (std::vector<std::string>{"drop daily", "register daily", "schedule daily reminder",
                                      "cancel-scheduled"}));
}

TEST(RecordingNotificationsTest, DeliversDueNotificationsInFireOrderAndRepeats) {
  RecordingNotifications notifications;
  SettableClock clock(LocalDateTime{2024, 1, 1, 12, 0, 0});
  notifications.RegisterChannel({"c", "C", "d"});
  notifications.Schedule("c", At("late", {2024, 1, 1, 12, 10, 0}));
  notifications.Schedule("c", At("soon", {2024, 1, 1, 12, 0, 30}));
  notifications.Schedule("c", At("hourly", {2024, 1, 1, 12, 5, 0}, 3600));
  notifications.Schedule("c", At("tomorrow", {2024, 1, 2, 12, 0, 0}));

  // One second before the earliest fire time, 12:00:30, so nothing is due.
  EXPECT_EQ(notifications.DeliverDue({2024, 1, 1, 12, 0, 29}, clock), 0);
  // "late" fires at exactly 12:10:00, so a fire time equal to the given time counts as due.
  EXPECT_EQ(notifications.DeliverDue({2024, 1, 1, 12, 10, 0}, clock), 3);
  ASSERT_EQ(notifications.Displayed().size(), 3u);
  EXPECT_EQ(notifications.Displayed()[0].notification.title, "soon");
  EXPECT_EQ(notifications.Displayed()[1].notification.title, "hourly");
  EXPECT_EQ(notifications.Displayed()[2].notification.title, "late");
  ASSERT_EQ(notifications.Pending().size(), 2u);
  // The repeat counts from the fire time, not from the delivery: 12:05:00 plus 3600 seconds is
  // 13:05:00, although it was delivered at 12:10:00. It sits behind "tomorrow", so the pending
  // list is not sorted by fire time.
  EXPECT_EQ(notifications.Pending()[1].notification.fireTime,
            (LocalDateTime{2024, 1, 1, 13, 5, 0}));

  notifications.CancelAllDisplayed();
  EXPECT_TRUE(notifications.Displayed().empty());
  EXPECT_EQ(notifications.Pending().size(), 2u) << "cancelling shown ones keeps the scheduled";
}

}  // namespace
}  // namespace platform
