#pragma once
// A cannon's heavy bullet: flies straight ahead, damages the first target or boss on its
// path and bursts; it passes through coin items and is dropped beyond z = 200.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/play/play_field.h"

namespace Brisvane {

class CanonBulletController : public engine::Component {
 public:
  // The session and the pool, handed over by the pool with the piece.
  PlayLinks play;

  engine::LayerMask targetLayerMask = 0;  // targets and bosses

  // Starts CRMoveForward(damage, speed).
  void OnSetup(float damage, float speed);
  // The flight; the cannon starts it directly after placing, aiming and activating.
  engine::Routine CRMoveForward(float damage, float speed);

 private:
  // As the letter bullet's sweep (reach 10000), for targets and bosses only.
  void HitTest(float damage);
  void Burst();
};

}  // namespace Brisvane
