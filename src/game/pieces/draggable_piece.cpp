/*
 * Carries out the moves that letters and cannons share while a finger handles them. SetSelected
 * changes the piece's look and stops its fire; a drop or a return home then goes through
 * StartMove, which runs one timed move, and the end of that move lets the piece fire again. A
 * caller that lets a piece go must therefore follow SetSelected(false) with a move, or the piece
 * stays silent.
 */
#include "game/pieces/draggable_piece.h"

#include "engine/physics/collider.h"
#include "engine/portable_math.h"
#include "engine/time.h"
#include "game/pieces/piece_helpers.h"

namespace Brisvane {

namespace {

constexpr float kSelectedScale = 1.2f;
constexpr float kSnapHomeTime = 0.5f;
constexpr float kMoveToTileTime = 0.1f;

}  // namespace

void DraggablePiece::SetSelected(bool selected) {
  if (selected) isStopFiring = true;
  if (engine::Collider* collider = meshCollider.Get()) collider->SetEnabled(!selected);
  transform().SetLocalScale(selected ? engine::Vec3(kSelectedScale) : engine::vec3::One());
  SetOutlineWidth(selected ? kSelectedOutline : 0.f);
}

void DraggablePiece::SnapToOriginal() { StartMove(originalPos, kSnapHomeTime); }

void DraggablePiece::MoveToOtherPosition(engine::Vec3 targetPos) {
  // The home changes before the move ends, so a SnapToOriginal that interrupts it already leads to
  // the new tile.
  originalPos = targetPos;
  StartMove(targetPos, kMoveToTileTime);
}

void DraggablePiece::StartMove(engine::Vec3 endPos, float moveTime) {
  isStopFiring = true;
  // An older move left running would also clear isStopFiring at its end, while the newer one is
  // still under way.
  StopCoroutine(moveRoutine_);
  moveRoutine_ = StartCoroutine(CRMoveToPos(endPos, moveTime));
}

engine::Routine DraggablePiece::CRMoveToPos(engine::Vec3 endPos, float moveTime) {
  engine::Transform& trans = transform();
  const engine::Vec3 start = trans.position();
  float t = 0.f;
  while (t < moveTime) {
    t += engine::Time::Delta();
    trans.SetPosition(engine::Vec3Lerp(start, endPos, pieces::EasedProgress(t, moveTime)));
    co_await engine::NextFrame();
  }
  trans.SetPosition(endPos);
  isStopFiring = false;
}

void DraggablePiece::PopInStep(engine::Transform& trans, const engine::Quat& startRotation,
                               float elapsed, float duration) {
  trans.SetLocalScale(engine::Vec3(pieces::EasedProgress(elapsed, duration)));
  const float degrees = 360.f * elapsed / duration;
  trans.SetRotation(startRotation * engine::AngleAxis(glm::radians(degrees), engine::vec3::Up()));
}

}  // namespace Brisvane
