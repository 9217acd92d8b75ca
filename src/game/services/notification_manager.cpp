/*
 * Keeps the player's reminders in step with the app's life cycle. Awake registers the two channels
 * that later calls name by id, Start clears what is left over, and each pause replaces the pending
 * reminders with a fresh pair. The reward reminder's delay comes from the daily reward manager,
 * reached through the services. Without a notification service each of these steps does nothing.
 */
#include "game/services/notification_manager.h"

#include <algorithm>
#include <cstdint>

#include "game/services/daily_reward_manager.h"
#include "game/services/services_manager.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

platform::Notification At(const std::string& title, const std::string& text,
                          std::int64_t secondsFromNow) {
  const platform::IClock& clock = platform::Clock();
  platform::Notification n;
  n.title = title;
  n.text = text;
  // The delay is added in Unix seconds and then converted to the clock's own time type.
  n.fireTime = clock.FromUnixSeconds(clock.UnixSeconds() + secondsFromNow);
  return n;
}

}  // namespace

void NotificationManager::Awake() {
  // A host without a notification service (a unit test of another part) gets no reminders.
  if (platform::Get().notifications == nullptr) return;
  platform::INotifications& notifications = platform::Notifications();
  notifications.RegisterChannel(
      {dailyNotificationChanelID, "Daily Notification Channel", "Generic Notifications"});
  notifications.RegisterChannel({dailyRewardNotificationChanelID,
                                 "Rewar Coins Notification Channel", "Generic Notifications"});
}

void NotificationManager::Start() {
  if (platform::Get().notifications == nullptr) return;
  platform::INotifications& notifications = platform::Notifications();
  notifications.CancelAllDisplayed();
  notifications.CancelAllScheduled();
}

void NotificationManager::OnApplicationPause(bool pause) {
  if (platform::Get().notifications == nullptr) return;
  platform::INotifications& notifications = platform::Notifications();
  if (!pause) {
    notifications.CancelChannel(dailyRewardNotificationChanelID);
    return;
  }
  notifications.CancelAllDisplayed();
  notifications.CancelAllScheduled();
  // The manager's fireTime is a delay in seconds, unlike the notification's field of that name,
  // which is a point in time.
  notifications.Schedule(dailyNotificationChanelID,
                         At(dailyNotificationTitle, dailyNotificationText, fireTime));

  // Stands when there is no reward manager to ask, so the reminder is then due after 30 s.
  int remaining = kMinRewardDelay;
  const ServicesManager* services = ServicesManager::Instance();
  if (DailyRewardManager* rewards = services ? services->DailyRewardManager() : nullptr) {
    remaining = rewards->TimeRemainsTillNextReward();
  }
  // Examples: -5 becomes 30, 3600 stays, 100000 becomes 86400.
  remaining = std::clamp(remaining, kMinRewardDelay, kMaxRewardDelay);
  notifications.Schedule(dailyRewardNotificationChanelID,
                         At(dailyRewardNotificationTitle, dailyRewardNotificationText, remaining));
}

}  // namespace Brisvane
