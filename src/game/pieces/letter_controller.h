#pragma once
// One letter piece on a board tile: turns toward the nearest enemy and fires bullets at
// its rate, pulses while it fires, can be picked up, dropped on a tile or merged, takes
// boosters and blows up when an enemy reaches the finish line.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"
#include "game/play/play_field.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace Brisvane {

class LetterController : public engine::Component {
 public:
  // The session and the pool, handed over by the pool with the piece.
  PlayLinks play;

  // --- Template settings ---
  // Its material has the float "_OutlineWidth" (the selection outline); the letter works
  // on its own copy of it.
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::Collider> meshCollider;  // hit by touch rays, on the letter layer
  Brisvane::LetterType letterType = Brisvane::LetterType::A;

  Brisvane::LetterType LetterType() const { return letterType; }

  // --- Run-time state ---
  engine::Vec3 originalPos{0.f, 0.f, 0.f};  // home on the board; a failed drop snaps back here
  float currentDamage = 0.f;
  float currentBulletSpeed = 0.f;  // units per second
  float currentDistance = 0.f;     // units a bullet flies
  int currentBulletAmount = 0;     // shots per minute
  bool isStopFiring = false;       // firing and bouncing hold while true

  // Prepares a freshly placed letter: firing values from its data asset (boosters are
  // dropped), merge effect, then CRScaleUp.
  void OnSetup();
  // Picked up (true) or let go (false); let go keeps isStopFiring until the next move ends.
  void SetSelected(bool selected);
  // The three drop movements: home in 0.5 s, onto another letter in 0.1 s, onto a tile in
  // 0.1 s (which becomes its home).
  void SnapToOriginal();
  void SnapToOtherLetter(const LetterController& targetLetter);
  void MoveToOtherPosition(engine::Vec3 targetPos);
  // Lights this letter's outline while an equal letter is dragged within 1.25 of it.
  void HandleOutline(const LetterController& selectedLetter);
  // Adds a collected booster to the matching firing value and shows its pop-up.
  void HandleCollectBooster(BoosterType boosterType, float boostUpAmount);
  // Sound, letter explosion effect, deactivation; the letter stays in the session's list.
  void OnExplode();

  // --- Frame routines ---
  engine::Routine CRScaleUp();  // grow from nothing with one spin over 0.5 s, then arm
  engine::Routine CRFireBullet();
  engine::Routine CRBouncing();
  engine::Routine CRMoveToPos(engine::Vec3 endPos, float moveTime);

 private:
  // The outline width on the letter's own material copy.
  void SetOutlineWidth(float width);
  // Sets isStopFiring and starts CRMoveToPos in place of a move still running.
  void StartMove(engine::Vec3 endPos, float moveTime);

  engine::RoutineId moveRoutine_ = 0;
};

}  // namespace Brisvane
