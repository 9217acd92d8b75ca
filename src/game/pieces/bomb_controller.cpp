/*
 * Each frame a sphere around the mesh is tested against the target layer; the first contact
 * settles the damage, shows the explosion and deactivates the bomb. Selection changes scale and
 * outline, and moves are kept inside a fixed area.
 */
#include "game/pieces/bomb_controller.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/effect_manager.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/piece_helpers.h"
#include "game/play/play_field.h"

namespace Brisvane {

namespace {

using pieces::kOutlineWidth;

}  // namespace

void BombController::SetSelected(bool selected) {
  transform().SetLocalScale(engine::Vec3(selected ? 1.2f : 1.f));
  if (engine::MeshRenderer* renderer = meshRenderer.Get())
    renderer->material().SetFloat(kOutlineWidth, selected ? 1.1f : 0.f);
}

void BombController::Move(engine::Vec3 pos) {
  // Height is forced to 0 while x and z are clamped: a request for (7, 2, 4) lands at (5, 0, 8).
  transform().SetPosition({std::clamp(pos.x, -5.f, 5.f), 0.f, std::clamp(pos.z, 8.f, 30.f)});
}

void BombController::Update() {
  const engine::MeshRenderer* renderer = meshRenderer.Get();
  if (renderer == nullptr) return;
  // The drawn bounds' x half-width becomes the radius, so scaling the mesh scales the reach.
  const engine::Bounds bounds = renderer->bounds();
  // Only the first collider touched is blown up: one enemy per bomb.
  engine::Collider* first = nullptr;
  if (engine::Physics::OverlapSphere(bounds.center, bounds.extents().x, targetLayerMask, &first,
                                     1) == 0)
    return;

  engine::Transform* hitTrans = &first->transform();
  // Targets and coins are matched by the collider's own transform and explode outright, whatever
  // health remains; bosses are matched by the root and take bossDamageAmount.
  if (const PlayField* pool = play.Field()) {
    if (TargetController* target = pool->FindTargetController(hitTrans)) {
      target->OnExplode();
    } else if (CoinController* coin = pool->FindCoinController(hitTrans)) {
      coin->OnExplode();
    } else if (BossController* boss = pool->FindBossController(&hitTrans->root())) {
      boss->OnTakeDamage(bossDamageAmount);
    }
  }
  // Anything else on the target layer still sets the bomb off, harming nothing.
  if (EffectManager* effects = EffectManager::Instance())
    effects->CreateObjectExplodeEffect(bounds.center);
  gameObject().SetActive(false);
}

}  // namespace Brisvane
