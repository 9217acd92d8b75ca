/*
 * Keeps a single locator in charge through a static pointer, which the first instance claims in
 * Awake and gives up in OnDestroy. The getters resolve the wired references on each call instead
 * of keeping raw pointers.
 */
#include "game/services/services_manager.h"

#include "engine/game_object.h"
#include "game/services/ad_manager.h"
#include "game/services/character_container.h"
#include "game/services/coin_manager.h"
#include "game/services/daily_reward_manager.h"
#include "game/services/leaderboard_manager.h"
#include "game/services/notification_manager.h"
#include "game/services/share_manager.h"
#include "game/services/sound_manager.h"

namespace Brisvane {

ServicesManager* ServicesManager::instance_ = nullptr;

// The first instance wins. A later one destroys its whole game object, not just this component,
// and returns before it can replace the pointer or mark itself to survive scene loads.
void ServicesManager::Awake() {
  if (instance_ != nullptr) {
    engine::DestroyImmediate(&gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(&gameObject());
}

SoundManager* ServicesManager::SoundManager() const { return soundManager.Get(); }
CoinManager* ServicesManager::CoinManager() const { return coinManager.Get(); }
ShareManager* ServicesManager::ShareManager() const { return shareManager.Get(); }
CharacterContainer* ServicesManager::CharacterContainer() const { return characterContainer.Get(); }
DailyRewardManager* ServicesManager::DailyRewardManager() const { return dailyRewardManager.Get(); }
LeaderboardManager* ServicesManager::LeaderboardManager() const { return leaderboardManager.Get(); }
NotificationManager* ServicesManager::NotificationManager() const {
  return notificationManager.Get();
}
AdManager* ServicesManager::AdManager() const { return adManager.Get(); }

void ServicesManager::OnDestroy() {
  // The comparison keeps the end of a surplus copy from clearing the pointer to the live instance.
  if (instance_ == this) instance_ = nullptr;
}

}  // namespace Brisvane
