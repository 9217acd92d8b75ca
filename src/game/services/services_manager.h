#pragma once
// The app-wide locator: one component on a scene object that survives every scene load,
// holding the eight services that live on that object with it. Callers fetch a service
// through Instance() at the moment of use and never keep it.
//
// A copy created by a later scene (its scene built the service object again) destroys its
// own object at once, so the services keep the state of the first copy.
#include "engine/component.h"
#include "engine/object.h"

namespace Brisvane {

class AdManager;
class CharacterContainer;
class CoinManager;
class DailyRewardManager;
class LeaderboardManager;
class NotificationManager;
class ShareManager;
class SoundManager;

class ServicesManager : public engine::Component {
 public:
  // The live instance, or null before the first one was created.
  static ServicesManager* Instance() { return instance_; }

  // --- scene data, wired when the service object is built
  engine::Ref<Brisvane::SoundManager> soundManager;
  engine::Ref<Brisvane::CoinManager> coinManager;
  engine::Ref<Brisvane::ShareManager> shareManager;
  engine::Ref<Brisvane::CharacterContainer> characterContainer;
  engine::Ref<Brisvane::DailyRewardManager> dailyRewardManager;
  engine::Ref<Brisvane::LeaderboardManager> leaderboardManager;
  engine::Ref<Brisvane::NotificationManager> notificationManager;
  engine::Ref<Brisvane::AdManager> adManager;

  // The services (null only when the object was built without one). Include the
  // service's own header to use it.
  Brisvane::SoundManager* SoundManager() const;
  Brisvane::CoinManager* CoinManager() const;
  Brisvane::ShareManager* ShareManager() const;
  Brisvane::CharacterContainer* CharacterContainer() const;
  Brisvane::DailyRewardManager* DailyRewardManager() const;
  Brisvane::LeaderboardManager* LeaderboardManager() const;
  Brisvane::NotificationManager* NotificationManager() const;
  Brisvane::AdManager* AdManager() const;

  void Awake() override;
  // Clears Instance when the live instance goes (the engine ends, or a test does).
  void OnDestroy() override;

 private:
  static ServicesManager* instance_;
};

}  // namespace Brisvane
