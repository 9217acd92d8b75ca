#pragma once
// The operating system's local notifications, on channels the game registers.
#include "platform/clock.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class NotificationImportance { None, Min, Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };

// A channel's options. The game sets id, name, description and importance and leaves
// every other option at these defaults.
struct NotificationChannel {
  NotificationChannel() = default;
  NotificationChannel(std::string channelId, std::string channelName,
                      std::string channelDescription,
                      NotificationImportance channelImportance = NotificationImportance::Default)
      : id(std::move(channelId)),
        name(std::move(channelName)),
        description(std::move(channelDescription)),
        importance(channelImportance) {}

  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool canBypassDoNotDisturb = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  std::vector<std::int64_t> vibrationPattern;  // milliseconds, off/on alternating
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

struct Notification {
  std::string title;
  std::string text;
  LocalDateTime fireTime;          // local date and time at which it is shown
  std::string smallIcon = "icon";  // icon resource names
  std::string largeIcon = "icon";
  std::int64_t repeatIntervalSeconds = 0;  // 0: shown once
};

// A notification as the service holds it: its id, its channel and what it shows.
struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  Notification notification;
};

class INotifications {
 public:
  virtual ~INotifications() = default;
  // Registers or updates a channel; registering the same id again replaces its options.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules `notification` on a registered channel for its fire time and returns its
  // id (positive). A notification on an unknown channel is dropped and returns 0.
  virtual int Schedule(const std::string& channelId, const Notification& notification) = 0;
  // Removes every notification already shown to the player.
  virtual void CancelAllDisplayed() = 0;
  // Removes every notification not yet shown.
  virtual void CancelAllScheduled() = 0;
  // Removes every notification on `channelId`, shown or not yet shown.
  virtual void CancelChannel(const std::string& channelId) = 0;
  // The notifications not yet shown, in the order scheduled.
  virtual std::vector<ScheduledNotification> PendingNotifications() const = 0;
};

}  // namespace platform
