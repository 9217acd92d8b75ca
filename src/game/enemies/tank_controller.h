#pragma once
// The tank boss: drives straight toward the board at its speed.
#include "engine/routine.h"
#include "game/enemies/boss_controller.h"

namespace Brisvane {

class TankController : public BossController {
 public:
  void OnSetup(float health, int speed) override;
  void OnTakeDamage(float damage) override;
  void OnExplode() override;

 private:
  engine::Routine CRMoveBackward();
};

}  // namespace Brisvane
