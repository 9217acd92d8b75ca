#pragma once
// A letter's bullet: flies straight ahead, sweeps a short sphere along its path every
// frame, damages the target or boss it hits, collects a coin item it hits, and bursts.
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/play/play_field.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Brisvane {

class BulletController : public engine::Component {
 public:
  // The session and the pool, handed over by the pool with the piece.
  PlayLinks play;

  // --- Settings ---
  engine::LayerMask targetLayerMask = 0;           // targets, coin items and bosses
  engine::Ref<engine::MeshRenderer> meshRenderer;  // takes the firing letter's material

  // --- Run-time state ---
  // The hit-test result is a local of each step (engine::RaycastHit); no later frame
  // reads it.
  float damageAmount = 0.f;
  float distanceAmount = 0.f;  // range; also the reach of the hit test
  float speedAmount = 0.f;     // units per second

  // Stores the values, shares the material with the renderer and starts CRMoveForward.
  // The shooter has placed, aimed and activated the bullet before.
  void OnSetup(float damage, float distance, float speed,
               std::shared_ptr<engine::Material> material);
  // The display flight of the home scene: starts CRMoveForwardAndDisable(distance).
  void MoveForward(float distance);

  engine::Routine CRMoveForward();
  // 20 units per second, no hit test, no pause; off once z grew by distance.
  engine::Routine CRMoveForwardAndDisable(float distance);

 private:
  // The sweep from 5 units behind along forward (reach: distanceAmount); a contact within
  // 1 unit of the bullet damages a target, collects a coin item or damages the boss of
  // the hit hierarchy, then the bullet bursts.
  void HitTest();
  // The bullet explosion effect here, then back to the pool.
  void Burst();
};

}  // namespace Brisvane
