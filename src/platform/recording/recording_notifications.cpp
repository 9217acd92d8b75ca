/*
 * Moves notifications from the pending list to the displayed one when DeliverDue() is given a
 * time, and logs the other calls as text. A channel must be registered before anything is
 * scheduled on it.
 */
#include "platform/recording/recording_notifications.h"

#include <algorithm>
#include <utility>

namespace platform {

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
  calls_.push_back("register " + channel.id);
}

int RecordingNotifications::Schedule(const std::string& channelId,
                                     const Notification& notification) {
  if (channels_.count(channelId) == 0) {
    calls_.push_back("drop " + channelId);
    // Real ids start at 1, so 0 tells the caller that nothing was scheduled.
    return 0;
  }
  calls_.push_back("schedule " + channelId + " " + notification.title);
  pending_.push_back({nextId_, channelId, notification});
  return nextId_++;
}

void RecordingNotifications::CancelAllDisplayed() {
  displayed_.clear();
  calls_.push_back("cancel-displayed");
}

void RecordingNotifications::CancelAllScheduled() {
  pending_.clear();
  calls_.push_back("cancel-scheduled");
}

// Removes both waiting and shown entries, but the channel stays registered and can be scheduled on
// again.
void RecordingNotifications::CancelChannel(const std::string& channelId) {
  const auto onChannel = [&](const Entry& e) { return e.channelId == channelId; };
  std::erase_if(pending_, onChannel);
  std::erase_if(displayed_, onChannel);
  calls_.push_back("cancel-channel " + channelId);
}

int RecordingNotifications::DeliverDue(const LocalDateTime& now, const IClock& clock) {
  std::vector<Entry> due;
  std::vector<Entry> later;
  for (Entry& entry : pending_) {
    (entry.notification.fireTime <= now ? due : later).push_back(entry);
  }
  // A stable sort, so notifications with the same fire time are shown in their pending order.
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  for (Entry& entry : due) {
    // Copied before the fire time is advanced, so the shown entry keeps the time it was due.
    displayed_.push_back(entry);
    const std::int64_t interval = entry.notification.repeatIntervalSeconds;
    if (interval > 0) {
      // The next time after now; missed repeats are shown once, as one notification.
      std::int64_t next = clock.ToUnixSeconds(entry.notification.fireTime);
      const std::int64_t nowSeconds = clock.ToUnixSeconds(now);
      // Whole intervals are added until the time is past now. Due at 100 with interval 60 and now
      // 250, 150 / 60 + 1 = 3 steps give 280; with now exactly 100, one step gives 160.
      next += ((nowSeconds - next) / interval + 1) * interval;
      entry.notification.fireTime = clock.FromUnixSeconds(next);
      // A repeat keeps its id and goes behind the entries still waiting.
      later.push_back(entry);
    }
  }
  pending_ = std::move(later);
  return int(due.size());
}

}  // namespace platform
