/*
 * Turns session state changes into camera shake and result banners, and gives the coin flight its
 * targets in the coin panel. The subscription lives between enable and disable, and the last state
 * seen is kept so that each change is judged by where it came from.
 */
#include "game/scenes/play_feedback_link.h"

#include "engine/game_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/effects/coin_flight.h"
#include "game/effects/effect_manager.h"
#include "game/session/ingame_manager.h"
#include "game/views/ingame_view_controller.h"
#include "game/views/view_manager.h"

namespace Brisvane {

// Playing to Revive to GameOver shakes on the first change and shows the losing banner on the
// second; Playing straight to GameOver does both at once.
void PlayFeedbackLink::OnStateChanged(IngameState from, IngameState to) {
  EffectManager* manager = effects.Get();
  if (manager == nullptr) return;
  // Only play itself ends at the finish line: a revive declined later is no new blow.
  const bool lostAtTheLine =
      from == IngameState::Ingame_Playing &&
      (to == IngameState::Ingame_Revive || to == IngameState::Ingame_GameOver);
  if (lostAtTheLine) manager->ShakeCamera();
  if (to == IngameState::Ingame_GameOver) manager->ShowResultBanner(false);
  if (to == IngameState::Ingame_CompleteLevel) manager->ShowResultBanner(true);
}

void PlayFeedbackLink::Start() {
  EffectManager* manager = effects.Get();
  CoinFlight* flight = manager != nullptr ? manager->coinFlight.Get() : nullptr;
  const ViewManager* views = ViewManager::Instance();
  const IngameViewController* view = views != nullptr ? views->IngameViewController() : nullptr;
  const engine::UIRect* pill = view != nullptr ? view->coinPanelTrans.Get() : nullptr;
  if (flight == nullptr || pill == nullptr) return;
  if (const engine::GameObject* icon = pill->gameObject().FindChild("Icon"))
    flight->counterTrans = icon->GetComponent<engine::UIRect>();
  if (const engine::UIText* count = view->totalCoinText.Get())
    flight->counterTextTrans = count->gameObject().GetComponent<engine::UIRect>();
}

void PlayFeedbackLink::OnEnable() {
  // A second subscription would overwrite the only handle to the first.
  if (subscribed_) return;
  if (const IngameManager* session = IngameManager::Instance()) last_ = session->IngameState();
  subscription_ = IngameManager::IngameStateChanged.Subscribe([this](IngameState state) {
    const IngameState from = last_;
    // Stored before reacting, so a change raised during the reaction still sees the right origin.
    last_ = state;
    OnStateChanged(from, state);
  });
  subscribed_ = true;
}

void PlayFeedbackLink::OnDisable() {
  if (!subscribed_) return;
  // The callback captures this object's raw pointer, so it must not outlive it.
  IngameManager::IngameStateChanged.Unsubscribe(subscription_);
  subscribed_ = false;
}

}  // namespace Brisvane
