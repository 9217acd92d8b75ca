#pragma once
// A bomb on a bomb place in front of the board. The player drags it onto the path; the
// first enemy or coin item that touches it is destroyed outright (a boss takes the stage's
// bomb damage).
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/play/play_field.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace Brisvane {

class BombController : public engine::Component {
 public:
  // The session and the pool, handed over by the pool with the piece.
  PlayLinks play;

  // Draws the bomb; its own material shows the outline; its world bounds give the blast
  // sphere (radius: half size along x).
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::LayerMask targetLayerMask = 0;  // targets, coin items and bosses
  // What a boss takes from the bomb; the board sets the stage's value on every bomb placed.
  float bossDamageAmount = 1000.f;

  // Held (scale 1.2, outline 1.1) or not (scale 1, outline 0).
  void SetSelected(bool selected);
  // Drag to (pos.x clamped to [-5, 5], 0, pos.z clamped to [8, 30]).
  void Move(engine::Vec3 pos);
  // The blast test, every frame, in every state and even while paused.
  void Update() override;
};

}  // namespace Brisvane
