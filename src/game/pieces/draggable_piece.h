#pragma once
// What letters and cannons share as pieces a finger moves: picked up (bigger, outlined,
// collider off so its tile reads free), dropped onto a tile or sent home with an eased
// move, and the pop-in of a new piece (it grows from nothing with one spin).
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace engine {
class Collider;
}  // namespace engine

namespace Brisvane {

class DraggablePiece : public engine::Component {
 public:
  engine::Ref<engine::Collider> meshCollider;  // hit by touch rays; off while held
  engine::Vec3 originalPos{0.f, 0.f, 0.f};     // home on the board; a failed drop returns here
  bool isStopFiring = false;                   // picked up or moving: no aim, no fire

  // Picked up (true) or let go (false); let go keeps isStopFiring until the next move ends.
  void SetSelected(bool selected);
  void SnapToOriginal();                             // back home in 0.5 s
  void MoveToOtherPosition(engine::Vec3 targetPos);  // onto a free tile in 0.1 s, its new home
  engine::Routine CRMoveToPos(engine::Vec3 endPos, float moveTime);

 protected:
  // The outline of a piece held, or of a letter it would merge with.
  static constexpr float kSelectedOutline = 1.1f;
  // The selection outline on the piece's own materials.
  virtual void SetOutlineWidth(float width) = 0;
  // Sets isStopFiring and starts CRMoveToPos in place of a move still running, so two
  // moves never pull at the piece.
  void StartMove(engine::Vec3 endPos, float moveTime);
  // A piece set up anew has no move running: its deactivation ended its routines.
  void ForgetMove() { moveRoutine_ = 0; }
  // One frame of the pop-in: at `elapsed` of `duration`, the eased scale and the spin
  // from `startRotation` about the up axis.
  static void PopInStep(engine::Transform& trans, const engine::Quat& startRotation, float elapsed,
                        float duration);

 private:
  engine::RoutineId moveRoutine_ = 0;
};

}  // namespace Brisvane
