#pragma once
// Local notifications kept in a list: what is registered, pending and shown. Nothing is
// shown to anyone; DeliverDue() moves due notifications to the shown list, as the
// operating system would at their fire time.
#include "platform/clock.h"
#include "platform/notifications.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

class RecordingNotifications : public INotifications {
 public:
  using Entry = ScheduledNotification;

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const std::string& channelId, const Notification& notification) override;
  void CancelAllDisplayed() override;
  void CancelAllScheduled() override;
  void CancelChannel(const std::string& channelId) override;
  std::vector<ScheduledNotification> PendingNotifications() const override { return pending_; }

  // Shows every pending notification whose fire time is at or before `now`, in order of
  // fire time; a repeating one stays pending with its next fire time (reckoned by
  // `clock`). Returns how many were shown.
  int DeliverDue(const LocalDateTime& now, const IClock& clock);

  const std::map<std::string, NotificationChannel>& Channels() const { return channels_; }
  // Not yet shown, in the order scheduled.
  const std::vector<Entry>& Pending() const { return pending_; }
  // Shown and not cancelled, in the order shown.
  const std::vector<Entry>& Displayed() const { return displayed_; }
  // Calls in order: "register <id>", "schedule <channel> <title>", "drop <channel>"
  // (unknown channel), "cancel-displayed", "cancel-scheduled", "cancel-channel <id>".
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  std::map<std::string, NotificationChannel> channels_;
  std::vector<Entry> pending_;
  std::vector<Entry> displayed_;
  std::vector<std::string> calls_;
  int nextId_ = 1;
};

}  // namespace platform
