#pragma once
// Local notifications for a desktop: the channels, the pending and the shown notifications
// are kept in a JSON file in the data directory (written whole through a temporary file
// at every change), so they outlast the app. Poll() shows each pending notification whose
// fire time has come through the presenter (the desktop's notification service); without
// one, or while it does not answer, due notifications are only kept, and offered again to
// the presenter every kRetrySeconds.
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/notifications.h"

namespace platform {

// Shows notifications to the player. Test doubles and the desktop service implement it.
class INotificationPresenter {
 public:
  virtual ~INotificationPresenter() = default;
  // Shows one notification; false when the service did not take it.
  virtual bool Show(int id, const Notification& notification) = 0;
  // Takes a shown notification off the screen (if the service still has it).
  virtual void Close(int id) = 0;
};

class FileNotifications : public INotifications {
 public:
  static constexpr std::int64_t kRetrySeconds = 60;

  // Reads `path` when it exists; a file that cannot be read is moved aside (".broken")
  // with a warning and the service starts empty. `clock` tells when notifications are
  // due; `presenter` may be null (they are then only kept).
  FileNotifications(std::string path, const IClock& clock,
                    std::unique_ptr<INotificationPresenter> presenter);

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const std::string& channelId, const Notification& notification) override;
  void CancelAllDisplayed() override;
  void CancelAllScheduled() override;
  void CancelChannel(const std::string& channelId) override;
  std::vector<ScheduledNotification> PendingNotifications() const override { return pending_; }

  // Shows what is due now. Call once a frame; cheap when nothing is due.
  void Poll();

  const std::vector<ScheduledNotification>& Displayed() const { return displayed_; }
  const std::map<std::string, NotificationChannel>& Channels() const { return channels_; }

 private:
  void Load();
  void Save();

  std::string path_;
  const IClock& clock_;
  std::unique_ptr<INotificationPresenter> presenter_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<ScheduledNotification> pending_;
  std::vector<ScheduledNotification> displayed_;
  int nextId_ = 1;
  std::int64_t nextTry_ = 0;  // epoch seconds before which a failed show is not retried
  // The earliest fire time pending, in epoch seconds, worked out at each change so that a
  // frame's poll is one comparison.
  std::int64_t nextDue_ = INT64_MAX;
};

}  // namespace platform
