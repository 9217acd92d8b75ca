#pragma once
// The screen over a level in play: level number, wave or boss counter, coins, bombs and
// the cannon shop. So far it has the tutorial panel that holds the first level's start,
// the level and wave or boss texts and the bomb button; the panel slides, the coin text
// and the cannon shop arrive with the rest of the screens.
#include <string>

#include "engine/object.h"
#include "game/views/base_view_controller.h"

namespace engine {
class GameObject;
class UIButton;
class UIText;
}  // namespace engine

namespace Brisvane {

class IngameViewController : public BaseViewController {
 public:
  void OnShow() override;
  // Deactivates the screen.
  void OnClose() override;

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
  // The bomb button: places a bomb while bombs are left.
  void OnClickBombButton();

  // Set in the template.
  engine::Ref<engine::GameObject> tutorialPanelTrans;
  engine::Ref<engine::GameObject> wavesPanelTrans;
  engine::Ref<engine::GameObject> bossPanelTrans;
  engine::Ref<engine::UIButton> bombButton;
  engine::Ref<engine::UIText> levelText;
  engine::Ref<engine::UIText> wavesText;
  engine::Ref<engine::UIText> bossText;
  engine::Ref<engine::UIText> bombAmountText;

  // --- What the screen shows now (read by the automation trace and tests) ---
  int CurrentWave() const { return currentWave_; }
  int TotalWaves() const { return totalWaves_; }
  int DestroyedBoss() const { return destroyedBoss_; }
  int TotalBoss() const { return totalBoss_; }
  int CurrentBombAmount() const { return currentBombAmount_; }
  int TotalBombAmount() const { return totalBombAmount_; }
  int RewardBombAmount() const { return rewardBombAmount_; }

 private:
  int currentWave_ = 0;
  int totalWaves_ = 0;
  int destroyedBoss_ = 0;
  int totalBoss_ = 0;
  int currentBombAmount_ = 0;
  int totalBombAmount_ = 0;
  int rewardBombAmount_ = 0;
};

}  // namespace Brisvane
