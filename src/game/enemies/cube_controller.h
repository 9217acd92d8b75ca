#pragma once
// The cube boss: tumbles end over end toward the board, 3 units per roll, while its
// labels hover upright above it. A roll takes 270 / speed steps (rounded up), one per
// frame; a cube set up with a speed of 0 or less has no roll and stands where it is.
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/enemies/boss_controller.h"

namespace Brisvane {

class CubeController : public BossController {
 public:
  engine::Ref<engine::GameObject> canvasTrans;  // label holder, detached while in play
  engine::Vec3 canvasLocalPos{0.f, 0.f, 0.f};   // its local place in the template

  void OnSetup(float health, int speed) override;
  void OnTakeDamage(float damage) override;
  void OnExplode() override;
  // Keeps the detached label holder at (cube x, 4, cube z).
  void Update() override;

 private:
  // Places the detached label holder at (cube x, 4, cube z).
  void PlaceLabels();
  // Rounds the x angle to a whole degree, halves to even, keeping the other two.
  void SnapRollAngle();
  engine::Routine CRRollBackward();
};

}  // namespace Brisvane
