#pragma once
// Reminds the player through the system's local notifications. Each time the app goes to
// the background it schedules two: a daily reminder to come back a day later, and a reward
// reminder for the moment the daily reward can next be claimed (30 s later when it already
// can). Everything scheduled or shown before is cancelled first, so these two are the only
// ones pending.
//
// The channels are registered when the manager is created, so that a pause before the first
// frame schedules on known channels. When the app comes back, the reward reminder (pending
// or shown) is cancelled: the app also pauses behind every full-screen ad, and a reminder
// scheduled then would announce a reward the player has claimed since. The next pause
// schedules it again.
#include <string>

#include "engine/component.h"

namespace Brisvane {

class NotificationManager : public engine::Component {
 public:
  // --- scene data, with the constructor defaults
  std::string dailyNotificationTitle = "Hey. What's up !!!";
  std::string dailyNotificationText = "Come back. There are new levels !!!";
  int fireTime = 86400;  // seconds from the pause to the daily reminder
  std::string dailyRewardNotificationTitle = "Hey. What's up !!!";
  std::string dailyRewardNotificationText = "Your reward is ready. Claim it now !!!";
  std::string dailyNotificationChanelID = "daily_notification_chanel_id";
  std::string dailyRewardNotificationChanelID = "reward_coins_notification_chanel_id";

  // The shortest wait of the reward reminder: a reward already due is announced then.
  static constexpr int kMinRewardDelay = 30;
  static constexpr int kMaxRewardDelay = 86400;

  // Registers the daily channel, then the reward channel.
  void Awake() override;
  // Cancels every notification shown, then every one scheduled (by an earlier run).
  void Start() override;
  // Going to the background schedules the two reminders; coming back cancels the reward
  // reminder.
  void OnApplicationPause(bool pause) override;
};

}  // namespace Brisvane
