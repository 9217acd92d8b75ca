#pragma once
// One letter piece on a board tile: turns toward the nearest enemy and fires bullets at
// its rate, pulses while it fires, can be picked up, dropped on a tile or merged, takes
// boosters and blows up when an enemy reaches the finish line.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"
#include "game/pieces/draggable_piece.h"
#include "game/play/play_field.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace Brisvane {

class LetterController : public DraggablePiece {
 public:
  // The session and the pool, handed over by the pool with the piece.
  PlayLinks play;

  // --- Template settings ---
  // Its material has the float "_OutlineWidth" (the selection outline); the letter works
  // on its own copy of it. Its meshCollider is on the letter layer.
  engine::Ref<engine::MeshRenderer> meshRenderer;
  Brisvane::LetterType letterType = Brisvane::LetterType::A;

  Brisvane::LetterType LetterType() const { return letterType; }

  // --- Run-time state ---
  float currentDamage = 0.f;
  float currentBulletSpeed = 0.f;  // units per second
  float currentDistance = 0.f;     // units a bullet flies
  int currentBulletAmount = 0;     // shots per minute

  // Prepares a freshly placed letter: firing values from its data asset (boosters are
  // dropped), merge effect, then CRScaleUp.
  void OnSetup();
  // The drop onto another letter (a merge) in 0.1 s; the others are the draggable
  // piece's (home in 0.5 s, onto a tile in 0.1 s).
  void SnapToOtherLetter(const LetterController& targetLetter);
  // Lights this letter's outline while an equal letter is dragged within 1.25 of it.
  void HandleOutline(const LetterController& selectedLetter);
  // Adds a collected booster to the matching firing value and shows its pop-up.
  void HandleCollectBooster(BoosterType boosterType, float boostUpAmount);
  // Sound, letter explosion effect, deactivation; the letter stays in the session's list.
  void OnExplode();
  // From the set-up until the scale-up is over (its collider is off meanwhile).
  bool IsScalingUp() const { return scalingUp_; }

  // --- Frame routines ---
  engine::Routine CRScaleUp();  // grow from nothing with one spin over 0.5 s, then arm
  engine::Routine CRFireBullet();
  engine::Routine CRBouncing();

 private:
  // The outline width on the letter's own material copy.
  void SetOutlineWidth(float width) override;

  bool scalingUp_ = false;
};

}  // namespace Brisvane
