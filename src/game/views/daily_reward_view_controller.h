#pragma once
// The daily-reward screen over the home scene: a row per day of the sequence with its
// coins and claimed mark, the coins of the next claim, the claim button (or the time left
// until it opens) and free coins for a rewarded video.
#include <vector>

#include "engine/object.h"
#include "game/views/base_view_controller.h"

namespace engine {
class UIButton;
class UIGroup;
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane {

class DailyRewardItemController;

class DailyRewardViewController : public BaseViewController {
 public:
  // --- Set in the template ---
  engine::Ref<engine::UIGroup> canvasGroup;
  engine::Ref<engine::UIRect> dailyrewardItemsPanelTrans;
  engine::Ref<engine::UIButton> claimButton, freeCoinsButton;
  engine::Ref<engine::UIText> totalCoinsText, rewardCoinText, nextRewardTimeText;
  engine::Ref<DailyRewardItemController> dailyRewardItemControllerPrefab;

  // The rows, built on the first showing and kept for the run.
  std::vector<engine::Ref<DailyRewardItemController>> listDailyRewardItemController;

  // Fades in, builds the rows once, refreshes the marks, the amount and free coins.
  void OnShow() override;
  // Transparent, deactivated.
  void OnClose() override;
  // The claim button or the time left, and the coins.
  void Update() override;

  void UpdateClaimedPanelOfAllItems();

  void OnClickClaimButton();
  void OnClickFreeCoinsButton();
  void OnClickCloseButton();
};

}  // namespace Brisvane
