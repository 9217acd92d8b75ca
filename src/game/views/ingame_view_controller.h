#pragma once
// The screen over a level in play: level number, wave or boss counter, coins, bombs and
// the cannon shop. Only what the session calls is here so far: the screen keeps the
// figures it shows, and its look and behaviour arrive with the screens feature.
#include "game/views/base_view_controller.h"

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
