#pragma once
// The screen over a level in play: level number, wave or boss counter, coins, bombs and
// the cannon shop. Only what the session calls is declared here; the screen's look and
// behaviour arrive with the screens feature.
#include "game/views/base_view_controller.h"

namespace Brisvane {

class IngameViewController : public BaseViewController {
 public:
  void OnShow() override;
  void OnClose() override;

  // "Waves: current/total", the wave counted from 1.
  void UpdateWaves(int currentWave, int totalWaves);
  // "left/total": bosses still to destroy and bosses of the stage.
  void UpdateDestroyedBoss(int destroyedBoss, int totalBoss);
  // On a first start: "current/total" bombs and "+reward".
  void SetupBombStats(int totalBombAmount, int currentBombAmount, int rewardAmount);
  // After a bomb is placed or refilled: "current/total", and the bomb button again.
  void UpdateBombAmount(int currentBombAmount, int totalBombAmount);
};

}  // namespace Brisvane
