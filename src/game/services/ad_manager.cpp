/*
 * Carries a rewarded video from the request to its payment and counts session states towards
 * interstitials. ShowRewardedAd opens the single request and starts a controller, which claims the
 * show with TakeRewardedShow and reports back through OnRewardedAdClosed or
 * OnRewardedAdFailedToShow. A close only sets two flags; the next Update closes the request and
 * pays it if its purpose still applies. State changes arrive by subscription between OnEnable and
 * OnDisable; they can end a request before its show and they move the interstitial countdowns,
 * which Start must have filled.
 */
#include "game/services/ad_manager.h"

#include <cstddef>
#include <string>

#include "game/services/admob_controller.h"
#include "game/services/coin_manager.h"
#include "game/services/primary_ad_controller.h"
#include "game/services/services_manager.h"
#include "game/session/ingame_manager.h"
#include "game/views/view_manager.h"
#include "platform/log.h"

namespace Brisvane {

namespace {

// Falls back to HOME_VIEW without a view manager, a view that by itself opens no purpose in the
// two functions below.
ViewType ActiveView() {
  const ViewManager* views = ViewManager::Instance();
  return views != nullptr ? views->ActiveViewType() : ViewType::HOME_VIEW;
}

std::optional<IngameState> SessionState() {
  const IngameManager* session = IngameManager::Instance();
  if (session == nullptr) return std::nullopt;
  return session->IngameState();
}

CoinManager* Wallet() {
  ServicesManager* services = ServicesManager::Instance();
  return services != nullptr ? services->CoinManager() : nullptr;
}

const char* PurposeName(RewardedAdPurpose purpose) {
  switch (purpose) {
    case RewardedAdPurpose::Revive:
      return "a revive";
    case RewardedAdPurpose::Bombs:
      return "bombs";
    case RewardedAdPurpose::DoubleCoins:
      return "doubled coins";
    case RewardedAdPurpose::FreeCoins:
      return "free coins";
  }
  return "?";
}

}  // namespace

// The view is tested before the session, so the daily-reward screen gives free coins even over a
// session in play. Elsewhere Ingame_Playing gives bombs, and a state the switch does not list
// gives none.
std::optional<RewardedAdPurpose> RewardedAdPurposeFor(ViewType activeView,
                                                      std::optional<IngameState> sessionState) {
  if (activeView == ViewType::DAILY_REWARD_VIEW) return RewardedAdPurpose::FreeCoins;
  if (!sessionState) return std::nullopt;
  switch (*sessionState) {
    case IngameState::Ingame_Revive:
      return RewardedAdPurpose::Revive;
    case IngameState::Ingame_Playing:
      return RewardedAdPurpose::Bombs;
    case IngameState::Ingame_GameOver:
    case IngameState::Ingame_CompleteLevel:
      return RewardedAdPurpose::DoubleCoins;
  }
  return std::nullopt;
}

// Used twice: when a result comes in, with the real comparison of sessions, and on a state change,
// with sameSession passed as true. Free coins return first because they hang on no session.
bool RewardedAdPurposeApplies(RewardedAdPurpose purpose, bool sameSession, ViewType activeView,
                              std::optional<IngameState> sessionState) {
  if (purpose == RewardedAdPurpose::FreeCoins) return true;
  if (!sameSession || !sessionState) return false;
  switch (purpose) {
    case RewardedAdPurpose::Revive:
      return *sessionState == IngameState::Ingame_Revive;
    case RewardedAdPurpose::Bombs:
      return *sessionState == IngameState::Ingame_Playing;
    case RewardedAdPurpose::DoubleCoins:
      // The state alone is not enough here: the end screen must also be the active one, so a
      // result that arrives after the player has left it pays nothing.
      return activeView == ViewType::ENDGAME_VIEW &&
             (*sessionState == IngameState::Ingame_GameOver ||
              *sessionState == IngameState::Ingame_CompleteLevel);
    // Not reached, as the first line has already returned for free coins; it keeps the switch
    // complete over the enum.
    case RewardedAdPurpose::FreeCoins:
      break;
  }
  return true;
}

// Each countdown sits at the index of its rule, so the two lists must keep the same order and
// length. Until this has run the countdown list is empty and no rule is counted.
void AdManager::Start() {
  listIngameStateAmount.clear();
  for (const InterstitialAdConfiguration& rule : listInterstitialAdConfiguration)
    listIngameStateAmount.push_back(rule.ingameStateAmountWhenShowingAd);

  switch (bannerAdType) {
    case BannerAdType::PRIMARY:
      if (PrimaryAdController* primary = primaryAdController.Get())
        primary->ShowBannerAd(delayTimeWhenShowingBannerAd);
      break;
    case BannerAdType::ADMOB:
      if (AdmobController* admob = admobController.Get())
        admob->ShowBannerAd(delayTimeWhenShowingBannerAd);
      break;
    case BannerAdType::NONE:
      break;
  }
}

void AdManager::OnEnable() {
  if (subscribed_) return;
  subscription_ = IngameManager::IngameStateChanged.Subscribe(
      [this](IngameState state) { IngameManager_IngameStateChanged(state); });
  subscribed_ = true;
}

void AdManager::OnDisable() {
  if (!subscribed_) return;
  IngameManager::IngameStateChanged.Unsubscribe(subscription_);
  subscribed_ = false;
}

// Records the network in readyAdType, which ShowRewardedAd reads later to choose a controller. On
// a false answer readyAdType keeps its previous value.
bool AdManager::IsRewardedAdReady() const {
  if (request_ && request_->shown) return false;
  for (RewardedAdType type : listRewardedAdType) {
    if (type != RewardedAdType::PRIMARY) continue;  // the second network is never ready
    const PrimaryAdController* primary = primaryAdController.Get();
    if (primary != nullptr && primary->IsRewardedAdReady()) {
      readyAdType = RewardedAdType::PRIMARY;
      return true;
    }
  }
  return false;
}

bool AdManager::ShowRewardedAd() {
  const std::optional<RewardedAdPurpose> purpose =
      RewardedAdPurposeFor(ActiveView(), SessionState());
  if (!purpose) {
    platform::LogWarning("ads: a rewarded video was asked for with nothing to pay it to");
    return false;
  }
  return ShowRewardedAd(*purpose);
}

// Opens the request, then passes it to the controller of the network last found ready. True means
// only that the primary controller was asked; whether the video plays or pays is known later.
bool AdManager::ShowRewardedAd(RewardedAdPurpose purpose) {
  if (request_) {
    platform::LogWarning(std::string("ads: a rewarded video for ") + PurposeName(purpose) +
                         " was refused: the one for " + PurposeName(request_->purpose) +
                         " has not ended yet");
    return false;
  }
  Request request;
  request.purpose = purpose;
  // Serials start at 1, so the 0 from OpenRewardedRequest can only mean that no request is open. A
  // number used up by a refusal below is not used again.
  request.serial = ++lastSerial_;
  if (purpose != RewardedAdPurpose::FreeCoins) {
    // Remembered so that the result can be matched with this session and not pay a later one.
    request.session = IngameManager::Instance();
    if (!request.session) {
      platform::LogWarning(std::string("ads: a rewarded video for ") + PurposeName(purpose) +
                           " was refused: there is no play session");
      return false;
    }
  }
  // Must be set before the controller is called, because its show routine reads the serial of the
  // open request when it starts.
  request_ = request;
  // Drops a result left over from an earlier video, which Update would otherwise take for the
  // answer to this request.
  isCalledback = false;

  if (readyAdType == RewardedAdType::PRIMARY) {
    if (PrimaryAdController* primary = primaryAdController.Get()) {
      primary->ShowRewardedAd(delayTimeWhenShowingRewardedAd);
      return true;
    }
  } else if (AdmobController* admob = admobController.Get()) {
    admob->ShowRewardedAd(delayTimeWhenShowingRewardedAd);
  }
  // Nothing here can play it: the request ends with no result.
  request_.reset();
  return false;
}

std::optional<RewardedAdPurpose> AdManager::PendingRewardedAdPurpose() const {
  if (!request_) return std::nullopt;
  return request_->purpose;
}

// The serial ties a waiting routine to its own request. If request 3 ended during the wait and
// request 4 is now open, the routine holding 3 gets false and cannot claim the show for 4.
bool AdManager::TakeRewardedShow(int serial) {
  if (!request_ || request_->serial != serial) return false;
  request_->shown = true;
  return true;
}

// Only stores the outcome; Update pays it, so game state does not change inside the controller's
// call.
void AdManager::OnRewardedAdClosed(bool isCompleted) {
  isCalledback = true;
  isRewarded = isCompleted;
}

void AdManager::OnRewardedAdFailedToShow() {
  isCalledback = false;
  request_.reset();
}

void AdManager::Update() {
  if (!isCalledback) return;
  isCalledback = false;
  if (!request_) return;  // a result nobody asked for pays nothing
  // Copied and closed before it is handled, so whatever the handling sets off, such as a state
  // change from GameOver, already finds no open request.
  const Request request = *request_;
  request_.reset();
  HandleRewardedResult(request, isRewarded);
}

void AdManager::HandleRewardedResult(const Request& request, bool rewarded) {
  IngameManager* session = IngameManager::Instance();
  // The null test matters: an empty request.session must not count as equal to an absent session.
  const bool sameSession = session != nullptr && request.session == session;
  const ViewType view = ActiveView();
  const std::optional<IngameState> state = SessionState();
  if (!RewardedAdPurposeApplies(request.purpose, sameSession, view, state)) {
    platform::LogInfo(std::string("ads: a rewarded video for ") + PurposeName(request.purpose) +
                      " ended after its purpose had passed; it pays nothing");
    return;
  }
  // Past the check above, each purpose but FreeCoins has a live session, so the calls on session
  // below need no null test.
  if (!rewarded) {
    // A revive declined by skipping the video ends the game; nothing else follows a skip.
    if (request.purpose == RewardedAdPurpose::Revive && view == ViewType::REVIVE_VIEW)
      session->GameOver();
    return;
  }
  switch (request.purpose) {
    case RewardedAdPurpose::FreeCoins:
      if (CoinManager* wallet = Wallet())
        wallet->IncreaseTotalCoins(wallet->GetRewardedCoins(), delayTimeWhenRewardingCoins);
      break;
    case RewardedAdPurpose::Revive:
      session->SetContinueGame();
      break;
    case RewardedAdPurpose::Bombs:
      session->ResetBombAmount();
      break;
    case RewardedAdPurpose::DoubleCoins:
      if (CoinManager* wallet = Wallet())
        wallet->IncreaseCollectedCoins(wallet->CollectedCoins(), delayTimeWhenRewardingCoins);
      break;
  }
}

// Runs on each announced state. It first drops an unshown revive or bomb request that the new
// state rules out, then counts down the interstitial rules. Doubled coins are left out of the
// first step; they are checked when their result arrives.
void AdManager::IngameManager_IngameStateChanged(IngameState ingameState) {
  // A request still waiting for its show whose purpose this change ends shows nothing.
  if (request_ && !request_->shown && request_->purpose != RewardedAdPurpose::FreeCoins &&
      request_->purpose != RewardedAdPurpose::DoubleCoins &&
      !RewardedAdPurposeApplies(request_->purpose, true, ActiveView(), ingameState)) {
    platform::LogInfo(std::string("ads: the rewarded video for ") + PurposeName(request_->purpose) +
                      " is not shown: its purpose has passed");
    request_.reset();
  }
  for (std::size_t i = 0;
       i < listInterstitialAdConfiguration.size() && i < listIngameStateAmount.size(); ++i) {
    const InterstitialAdConfiguration& rule = listInterstitialAdConfiguration[i];
    if (ingameState != rule.ingameStateWhenShowingAd) continue;
    // With an amount of 3 the countdown goes 2, 1, 0 and the third matching state goes on. An
    // amount of 0 drops to -1 at the first match and does not fire.
    if (--listIngameStateAmount[i] != 0) continue;
    // Restarted before readiness is known: if no ad is ready, this turn is lost and the full count
    // begins again.
    listIngameStateAmount[i] = rule.ingameStateAmountWhenShowingAd;
    for (InterstitialAdType type : rule.listInterstitialAdType) {
      if (type != InterstitialAdType::PRIMARY) continue;
      PrimaryAdController* primary = primaryAdController.Get();
      if (primary != nullptr && primary->IsInterstitialAdReady()) {
        primary->ShowInterstitialAd(rule.delayTimeWhenShowingAd);
        break;
      }
    }
  }
}

}  // namespace Brisvane
