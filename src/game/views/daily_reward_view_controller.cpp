/*
 * Runs the daily-reward screen on top of the reward manager, which holds the sequence and the
 * waiting time. Showing the screen builds the rows from the manager's configurations and refreshes
 * their marks; after that Update polls the remaining time every frame and opens or locks the claim
 * button. A claim pays the wallet, records itself with the manager and then rereads the amount and
 * the marks. Services are looked up at each use and may be missing, in which case the screen still
 * shows, with claiming locked.
 */
#include "game/views/daily_reward_view_controller.h"

#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/utilities.h"
#include "game/services/ad_manager.h"
#include "game/services/coin_manager.h"
#include "game/services/daily_reward_manager.h"
#include "game/services/services_manager.h"
#include "game/views/daily_reward_item_controller.h"
#include "game/views/view_helpers.h"
#include "game/views/view_manager.h"

namespace Brisvane {

namespace {

// Null while there is no services manager, so callers check the result.
DailyRewardManager* Daily() {
  ServicesManager* services = ServicesManager::Instance();
  return services ? services->DailyRewardManager() : nullptr;
}

}  // namespace

void DailyRewardViewController::OnShow() {
  FadeInGroup(canvasGroup, 0.75f, 0.f);
  DailyRewardManager* daily = Daily();
  if (daily != nullptr) {
    // The manager refreshes the marks when it restarts the sequence, even while open.
    daily->onSequenceRestarted = [self = engine::Ref<DailyRewardViewController>(this)] {
      // OnClose leaves the callback in place, so it holds a Ref instead of a bare this and does
      // nothing once the view is gone.
      if (DailyRewardViewController* view = self.Get()) view->UpdateClaimedPanelOfAllItems();
    };
  }
  engine::UIRect* panel = dailyrewardItemsPanelTrans.Get();
  DailyRewardItemController* prefab = dailyRewardItemControllerPrefab.Get();
  // A non-empty list means the rows exist already, so a later showing adds no duplicates. If the
  // manager was missing the first time, the list is still empty and the next showing tries again.
  if (listDailyRewardItemController.empty() && daily != nullptr && panel != nullptr &&
      prefab != nullptr) {
    for (const DailyRewardConfiguration& day : daily->DailyRewardConfigurations()) {
      DailyRewardItemController* item = engine::Instantiate(*prefab, &panel->transform());
      if (item == nullptr) break;
      // The template row is inactive, so each copy is switched on here.
      item->gameObject().SetActive(true);
      item->transform().SetLocalScale(engine::Vec3(1.f));
      item->OnSetup(day.DayType(), day.CoinAmount());
      listDailyRewardItemController.emplace_back(item);
    }
  }
  // Has to follow the building of the rows, because each mark is worked out from the label OnSetup
  // wrote.
  UpdateClaimedPanelOfAllItems();
  SetText(rewardCoinText, std::to_string(daily ? daily->GetCoinAmountOfCurrentDailyReward() : 0));
  const AdManager* ads = Ads();
  SetInteractable(freeCoinsButton, ads != nullptr && ads->IsRewardedAdReady());
  // Sets the claim button, the time and the coins at once, so the screen does not start with the
  // template's placeholders.
  Update();
}

void DailyRewardViewController::OnClose() {
  if (engine::UIGroup* group = canvasGroup.Get()) group->alpha = 0.f;
  gameObject().SetActive(false);
}

void DailyRewardViewController::Update() {
  DailyRewardManager* daily = Daily();
  // Without a manager a full day counts as remaining, which keeps the claim button locked.
  const int seconds =
      daily ? daily->TimeRemainsTillNextReward() : DailyRewardManager::kSecondsPerDay;
  engine::UIText* time = nextRewardTimeText.Get();
  if (seconds <= 0) {
    SetInteractable(claimButton, true);
    if (time) time->gameObject().SetActive(false);
  } else {
    SetInteractable(claimButton, false);
    if (time) {
      time->gameObject().SetActive(true);
      time->text = Utilities::SecondsToTimeFormat(seconds);
    }
  }
  if (const CoinManager* wallet = Wallet())
    SetText(totalCoinsText, std::to_string(wallet->TotalCoins()));
}

void DailyRewardViewController::UpdateClaimedPanelOfAllItems() {
  for (const engine::Ref<DailyRewardItemController>& ref : listDailyRewardItemController)
    if (DailyRewardItemController* item = ref.Get()) item->HandleClaimedPanel();
}

void DailyRewardViewController::OnClickClaimButton() {
  PlayButtonSound();
  DailyRewardManager* daily = Daily();
  if (daily == nullptr) return;
  // A second press in the frame of the claim, before the button locks, must not pay twice.
  if (daily->TimeRemainsTillNextReward() > 0) return;
  // Pay before recording the claim: the amount is that of the current day, and recording can move
  // the sequence on. For the same reason the text is read afresh afterwards.
  if (CoinManager* wallet = Wallet())
    wallet->IncreaseTotalCoins(daily->GetCoinAmountOfCurrentDailyReward(), 0.25f);
  daily->HandleClaimedCurrentDailyReward();
  SetText(rewardCoinText, std::to_string(daily->GetCoinAmountOfCurrentDailyReward()));
  UpdateClaimedPanelOfAllItems();
}

void DailyRewardViewController::OnClickFreeCoinsButton() {
  PlayButtonSound();
  // Locked before the video is asked for, so a second press cannot ask again; the next OnShow
  // decides anew whether it is available.
  SetInteractable(freeCoinsButton, false);
  if (AdManager* ads = Ads()) ads->ShowRewardedAd();
}

void DailyRewardViewController::OnClickCloseButton() {
  PlayButtonSound();
  if (ViewManager* views = ViewManager::Instance()) views->OnShowView(ViewType::HOME_VIEW);
}

}  // namespace Brisvane
