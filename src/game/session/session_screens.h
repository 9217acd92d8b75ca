#pragma once
// The screens as the play session drives them: which screen to show, and the in-game
// screen's bomb, wave and boss counters. The screen layer implements it; the scene builder
// hands it to the session, so the session never includes a screen.
#include "engine/component.h"
#include "game/data/enums.h"

namespace Brisvane {

class SessionScreens : public engine::Component {
 public:
  // Closes the current screen and shows the one of viewType.
  virtual void OnShowView(Brisvane::ViewType viewType) = 0;
  // The in-game screen's counters; nothing happens while it does not exist.
  virtual void SetupBombStats(int initialAmount, int currentAmount, int rewardAmount) = 0;
  virtual void UpdateBombAmount(int currentAmount, int initialAmount) = 0;
  virtual void UpdateWaves(int currentWave, int totalWaves) = 0;
  virtual void UpdateDestroyedBoss(int destroyedBoss, int totalBoss) = 0;
};

}  // namespace Brisvane
