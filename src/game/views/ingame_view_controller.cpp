#include "game/views/ingame_view_controller.h"

#include "engine/game_object.h"

namespace Brisvane {

void IngameViewController::OnShow() {}

void IngameViewController::OnClose() { gameObject().SetActive(false); }

void IngameViewController::UpdateWaves(int currentWave, int totalWaves) {
  currentWave_ = currentWave;
  totalWaves_ = totalWaves;
}

void IngameViewController::UpdateDestroyedBoss(int destroyedBoss, int totalBoss) {
  destroyedBoss_ = destroyedBoss;
  totalBoss_ = totalBoss;
}

void IngameViewController::SetupBombStats(int totalBombAmount, int currentBombAmount,
                                          int rewardAmount) {
  totalBombAmount_ = totalBombAmount;
  currentBombAmount_ = currentBombAmount;
  rewardBombAmount_ = rewardAmount;
}

void IngameViewController::UpdateBombAmount(int currentBombAmount, int totalBombAmount) {
  currentBombAmount_ = currentBombAmount;
  totalBombAmount_ = totalBombAmount;
}

}  // namespace Brisvane
