#include "game/services/ad_manager.h"

#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"
#include "game/session/ingame_manager.h"
#include "game/views/view_manager.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {
// The rewarded placement's default name.
constexpr const char* kRewardedPlacement = "Android_Rewarded";
}  // namespace

AdManager::AdManager() : listener_(this) {}

AdManager::AdManager(const AdManager& other)
    : engine::Component(other),
      delayTimeWhenShowingRewardedAd(other.delayTimeWhenShowingRewardedAd),
      delayTimeWhenRewardingCoins(other.delayTimeWhenRewardingCoins),
      listener_(this) {}

bool AdManager::IsRewardedAdReady() const {
  platform::IAdsSdk* ads = platform::Get().ads;
  return ads != nullptr && ads->IsReady(kRewardedPlacement);
}

bool AdManager::ShowRewardedAd() {
  if (isRewardedAdPending) return false;
  isRewardedAdPending = true;
  if (StartCoroutine(CRShowRewardedAd(delayTimeWhenShowingRewardedAd)) == 0)
    isRewardedAdPending = false;
  return isRewardedAdPending;
}

engine::Routine AdManager::CRShowRewardedAd(float delay) {
  co_await engine::WaitForSeconds(delay);
  platform::IAdsSdk* ads = platform::Get().ads;
  if (ads == nullptr) {
    isRewardedAdPending = false;
    co_return;
  }
  ads->Show(kRewardedPlacement, &listener_);
}

void AdManager::OnRewardedAdClosed(bool isCompleted) {
  isCalledback = true;
  isRewarded = isCompleted;
}

void AdManager::RewardedShowListener::OnAdShowComplete(const std::string& placement,
                                                       platform::AdShowCompletion completion) {
  if (placement != kRewardedPlacement) return;
  owner_->OnRewardedAdClosed(completion == platform::AdShowCompletion::Completed);
}

void AdManager::RewardedShowListener::OnAdShowFailure(const std::string& placement,
                                                      const std::string&, const std::string&) {
  if (placement == kRewardedPlacement) owner_->isRewardedAdPending = false;
}

// What a result pays, first match wins:
//   watched, on the daily-reward screen      free coins
//   watched, session in the revive offer     the revive
//   watched, session playing                 the reward bombs
//   watched, session over                    the level's coins doubled
//   not watched, on the revive offer         game over
void AdManager::Update() {
  if (!isCalledback) return;
  isCalledback = false;
  isRewardedAdPending = false;
  const ViewManager* views = ViewManager::Instance();
  const ViewType activeView = views ? views->ActiveViewType() : ViewType::HOME_VIEW;
  IngameManager* session = IngameManager::Instance();
  ServicesManager* services = ServicesManager::Instance();
  CoinManager* wallet = services ? services->CoinManager() : nullptr;
  if (isRewarded) {
    if (activeView == ViewType::DAILY_REWARD_VIEW) {
      if (wallet)
        wallet->IncreaseTotalCoins(wallet->GetRewardedCoins(), delayTimeWhenRewardingCoins);
    } else if (session && session->IngameState() == IngameState::Ingame_Revive) {
      session->SetContinueGame();
    } else if (session && session->IngameState() == IngameState::Ingame_Playing) {
      session->ResetBombAmount();
    } else if (session && wallet) {
      wallet->IncreaseCollectedCoins(wallet->CollectedCoins(), delayTimeWhenRewardingCoins);
    }
    return;
  }
  if (activeView == ViewType::REVIVE_VIEW && session &&
      session->IngameState() == IngameState::Ingame_Revive)
    session->GameOver();
}

}  // namespace Brisvane
