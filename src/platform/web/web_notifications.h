#pragma once
// Local notifications in the browser: the schedule is the desktop's (FileNotifications,
// on a file of the page's in-memory file system), and every change of that file is copied
// into localStorage ("orvella.notifications") before the call returns, so reminders
// outlast the tab; the next visit starts from that copy. A copy that cannot be read is
// set aside ("orvella.damaged.notifications") with a warning, as the desktop moves its
// file aside. Due reminders are shown through the page's Notifications API once the
// player has granted it; until then they stay pending (asked for again every minute), and
// permission is asked for when the first one is scheduled. Pages cannot wake up by
// themselves, so a reminder shows while the game is open or on the next visit.
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_notifications.h"

namespace platform {

class WebNotifications : public INotifications {
 public:
  static constexpr const char* kStorageKey = "orvella.notifications";
  static constexpr const char* kDamagedKey = "orvella.damaged.notifications";

  // `path`: the file in the page's file system the schedule is kept in while it runs.
  WebNotifications(std::string path, const IClock& clock);

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const std::string& channelId, const Notification& notification) override;
  void CancelAllDisplayed() override;
  void CancelAllScheduled() override;
  void CancelChannel(const std::string& channelId) override;
  std::vector<ScheduledNotification> PendingNotifications() const override {
    return file_->PendingNotifications();
  }

  // Shows what is due. Call once a frame.
  void Poll();

 private:
  // Copies the file into localStorage when it changed.
  void Mirror();

  std::string path_;
  std::unique_ptr<FileNotifications> file_;
  std::string mirrored_;
  bool asked_ = false;
};

}  // namespace platform
