#pragma once
// The screen over a level in play: level number, wave or boss counter, total coins, the
// one-time tutorial panel that holds the first level's start, the bomb button with its
// count and its two badges (place a bomb, or watch a video for more), and the cannon shop,
// whose opening pauses the session. The shop and bomb buttons act only while the session
// plays; closing the screen with the shop open ends the pause.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"
#include "game/views/base_view_controller.h"
#include "game/views/canon_item_controller.h"

namespace engine {
class UIButton;
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane {

class IngameViewController : public BaseViewController {
 public:
  // --- Set in the template ---
  engine::Ref<engine::UIRect> tutorialPanelTrans;
  engine::Ref<engine::UIRect> leftPanelTrans;
  engine::Ref<engine::UIRect> wavesPanelTrans;
  engine::Ref<engine::UIRect> bossPanelTrans;
  engine::Ref<engine::UIRect> rightPanelTrans;
  engine::Ref<engine::UIRect> canonPanelTrans;
  engine::Ref<engine::UIRect> contentTrans;
  engine::Ref<engine::UIRect> addBombTrans;
  engine::Ref<engine::UIRect> watchAdTrans;
  engine::Ref<engine::UIButton> bombButton;
  engine::Ref<engine::UIText> levelText;
  engine::Ref<engine::UIText> wavesText;
  engine::Ref<engine::UIText> bossText;
  engine::Ref<engine::UIText> bombAmountText;
  engine::Ref<engine::UIText> rewardAmountText;
  engine::Ref<engine::UIText> totalCoinText;
  // The pill around the coin count, where collected coins fly to.
  engine::Ref<engine::UIRect> coinPanelTrans;
  engine::Ref<CanonItemController> canonItemControllerPrefab;
  // The shop rows made so far, in list order; rows past the level's list stay hidden.
  std::vector<engine::Ref<CanonItemController>> listCanonItemController;

  // Panels slide in; tutorial, level text, bomb button, shop rows and counters are set
  // for the session.
  void OnShow() override;
  // Puts the panels off-screen, closes the shop (ending its pause) and deactivates.
  void OnClose() override;
  // The total coins, every frame.
  void Update() override;

  // "Waves: current/total", the wave counted from 1.
  void UpdateWaves(int currentWave, int totalWaves);
  // "left/total": bosses still to destroy and bosses of the stage.
  void UpdateDestroyedBoss(int destroyedBoss, int totalBoss);
  // On a first start: "current/total" bombs and "+reward".
  void SetupBombStats(int totalBombAmount, int currentBombAmount, int rewardAmount);
  // After a bomb is placed or refilled: "current/total", and the bomb button again.
  void UpdateBombAmount(int currentBombAmount, int totalBombAmount);

  // The tutorial's close button: remembers that the tutorial was seen and starts play.
  void OnClickCloseTutorialButton();
  // Places a bomb while bombs are left, else asks for a video that refills them.
  void OnClickBombButton();
  // Opens the shop and pauses the session.
  void OnClickCanonButton();
  // Closes the shop and resumes.
  void OnClickCloseButton();
  // A row was bought: closes the shop and places the cannon (which ends the pause). True
  // when the cannon was placed.
  bool OnPurchasedCanon(CanonType type);

  // Polls every second for a ready video once the bombs are used up; ends when one is
  // ready (the button becomes the watch-a-video button), when bombs are back, or with the
  // screen.
  engine::Routine CREnableWatchAd();

  bool IsShopOpen() const { return isShopOpen_; }

  // --- The figures the screen shows now (read by tests) ---
  int CurrentWave() const { return currentWave_; }
  int TotalWaves() const { return totalWaves_; }
  int DestroyedBoss() const { return destroyedBoss_; }
  int TotalBoss() const { return totalBoss_; }
  int CurrentBombAmount() const { return currentBombAmount_; }
  int TotalBombAmount() const { return totalBombAmount_; }
  int RewardBombAmount() const { return rewardBombAmount_; }

 private:
  void CloseShop();
  // The bomb button's face for the session's bombs and the video's readiness; starts the
  // poll when it is disabled.
  void RefreshBombButton();
  void StartWatchAdPoll();
  // Shows one row per entry of the level's list, reusing rows made earlier.
  void BuildRows(const std::vector<CanonType>& types);
  bool RowsMatch(const std::vector<CanonType>& types) const;

  bool isShopOpen_ = false;
  bool isPollingWatchAd_ = false;
  int shownRows_ = 0;
  int currentWave_ = 0;
  int totalWaves_ = 0;
  int destroyedBoss_ = 0;
  int totalBoss_ = 0;
  int currentBombAmount_ = 0;
  int totalBombAmount_ = 0;
  int rewardBombAmount_ = 0;
};

}  // namespace Brisvane
