/*
 * Answers the ad manager's questions about the screen and the session by looking up the live
 * instances on every call, so the link itself keeps no session. Requests to play do nothing while
 * there is no session. In the other direction, session state changes reach the manager through a
 * subscription held while the link is enabled.
 */
#include "game/scenes/ad_play_link.h"

#include "engine/game_object.h"
#include "game/services/ad_manager.h"
#include "game/services/services_manager.h"
#include "game/session/ingame_manager.h"
#include "game/views/view_manager.h"

namespace Brisvane {

ViewType AdPlayLink::ActiveViewType() const {
  const ViewManager* views = ViewManager::Instance();
  // Without a view manager the home view is reported.
  return views != nullptr ? views->ActiveViewType() : ViewType::HOME_VIEW;
}

engine::Component* AdPlayLink::LiveSession() const { return IngameManager::Instance(); }

std::optional<IngameState> AdPlayLink::SessionState() const {
  const IngameManager* session = IngameManager::Instance();
  if (session == nullptr) return std::nullopt;
  return session->IngameState();
}

void AdPlayLink::GameOver() {
  if (IngameManager* session = IngameManager::Instance()) session->GameOver();
}

void AdPlayLink::SetContinueGame() {
  if (IngameManager* session = IngameManager::Instance()) session->SetContinueGame();
}

void AdPlayLink::ResetBombAmount() {
  if (IngameManager* session = IngameManager::Instance()) session->ResetBombAmount();
}

void AdPlayLink::OnEnable() {
  if (subscribed_) return;
  subscription_ = IngameManager::IngameStateChanged.Subscribe([this](IngameState state) {
    // A disabled manager hears nothing, as when it listened itself.
    AdManager* ads = adManager.Get();
    if (ads != nullptr && ads->isActiveAndEnabled()) ads->IngameManager_IngameStateChanged(state);
  });
  subscribed_ = true;
}

void AdPlayLink::OnDisable() {
  if (!subscribed_) return;
  // The handler captures this link, so it must not stay subscribed once the link is gone.
  IngameManager::IngameStateChanged.Unsubscribe(subscription_);
  subscribed_ = false;
}

AdPlayContext* LinkAdManagerToPlay(ServicesManager& services) {
  AdManager* ads = services.AdManager();
  if (ads == nullptr) return nullptr;
  // Repeated calls return the existing context, so no second link forwards the same state change
  // twice.
  if (AdPlayContext* linked = ads->PlayContext()) return linked;
  auto& link = ads->gameObject().AddComponent<AdPlayLink>();
  link.adManager = ads;
  ads->SetPlayContext(&link);
  return &link;
}

}  // namespace Brisvane
