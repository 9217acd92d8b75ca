#pragma once
// The snake boss: zigzags toward the board with a tail of body pieces, losing a piece
// (and falling back onto its place) for each share of its health taken.
//
// The first set-up keeps an inactive copy of the body template under the head. A snake
// set up again while in play (see BossController) destroys the body pieces it still has
// and grows a whole new body from that copy, as on its first set-up.
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/enemies/boss_controller.h"

namespace Brisvane {

class SnakeController : public BossController {
 public:
  // The first body piece, a child of the head in the template and the model of the others.
  engine::Ref<engine::GameObject> bodyTrans;
  std::vector<engine::Ref<engine::GameObject>> listActiveBodies;  // nearest the head first
  float bodyDistance = 7.f;                                       // spacing of the follow rule
  float recievedDamage = 0.f;  // taken and not yet turned into lost pieces
  float currentHealth = 0.f;   // starting health; the health in play is CurrentHealth()
  float totalHealth = 0.f;
  bool pauseMovement = false;  // handling a hit: no move, no damage

  void OnSetup(float health, int speed) override;
  void OnTakeDamage(float damage) override;
  void OnExplode() override;

 private:
  // Makes bodyTrans a fresh first body piece under the head: on the first set-up keeps a
  // copy of it, on a later one destroys the old pieces and clones a new one from the copy.
  void PrepareBody();
  // Each body piece closes in on the one ahead of it (the head for the first).
  void FollowHead(float dt);
  engine::Routine CRMoveBackward();
  engine::Routine CRHandleRecievedDamage(float damage);

  engine::Ref<engine::GameObject> bodyModel_;  // inactive copy of the body template
};

}  // namespace Brisvane
