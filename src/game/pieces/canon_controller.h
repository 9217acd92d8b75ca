#pragma once
// A bought cannon on a board tile: pops in, aims at the nearest enemy and fires its stock
// of heavy bullets, one every 3 s while an enemy is within 65 units, then vanishes. It can
// be dragged to another free tile.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"
#include "game/pieces/draggable_piece.h"
#include "game/play/play_field.h"

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class TextLabel;
}  // namespace engine

namespace Brisvane {

class CanonController : public DraggablePiece {
 public:
  // The session and the pool, handed over by the pool with the piece.
  PlayLinks play;

  // --- Template settings ---
  engine::Ref<engine::TextLabel> bulletText;         // "left/total"
  engine::Ref<engine::GameObject> turrentTrans;      // recoils on each shot
  engine::Ref<engine::ParticleSystem> muzzleEffect;  // bullets start at its place and facing
  // Base and turret; both materials have "_OutlineWidth". The base's world bounds are the
  // footprint of the letter-overlap test.
  engine::Ref<engine::MeshRenderer> baseMeshRenderer;
  engine::Ref<engine::MeshRenderer> turretMeshRenderer;
  Brisvane::CanonType canonType = Brisvane::CanonType::CANON_0;
  engine::LayerMask letterLayerMask = 0;

  // --- Run-time state ---
  float damageAmount = 0.f;
  float bulletSpeed = 0.f;
  int totalBulletAmount = 0;
  int currentBulletAmount = 0;

  Brisvane::CanonType CanonType() const { return canonType; }

  // Reads the parameters of its type, shows the stock, remembers its tile, shows the
  // merge effect and starts CRFireBullet (first step inside this call).
  void OnSetup();
  // True when a letter collider lies in the footprint box (base bounds, cannon rotation).
  bool IsOverlapLetter() const;

 private:
  engine::Routine CRFireBullet();
  engine::Routine CRVibrate();

  // "left/total" on the label.
  void UpdateBulletText();
  // "_OutlineWidth" on the base's and the turret's own materials.
  void SetOutlineWidth(float width) override;
  // One shot: sound, a bullet from the muzzle, flash, recoil, one bullet fewer.
  void Fire();
};

}  // namespace Brisvane
