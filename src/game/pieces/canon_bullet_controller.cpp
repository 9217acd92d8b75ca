#include "game/pieces/canon_bullet_controller.h"

#include "engine/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/time.h"
#include "game/effects/effect_manager.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/piece_helpers.h"

namespace Brisvane {

namespace {

constexpr float kCastRadius = 0.1f;
constexpr float kCastBehind = 5.f;
constexpr float kCastReach = 10000.f;
constexpr float kHitReach = 1.f;
constexpr float kFarthestZ = 200.f;  // beyond this the bullet is dropped

}  // namespace

void CanonBulletController::OnSetup(float damage, float speed) {
  StartCoroutine(CRMoveForward(damage, speed));
}

void CanonBulletController::Burst() {
  if (EffectManager* effects = EffectManager::Instance())
    effects->CreateBulletExplodeEffect(transform().position());
  gameObject().SetActive(false);
}

void CanonBulletController::HitTest(float damage) {
  engine::Transform& trans = transform();
  const engine::Vec3 pos = trans.position();
  const engine::Vec3 forward = trans.forward();
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(pos - forward * kCastBehind, kCastRadius, forward, hit,
                                   kCastReach, targetLayerMask))
    return;
  if (engine::Distance(hit.point, pos) > kHitReach) return;

  const PlayField* pool = play.Field();
  engine::Transform* hitTrans = hit.transform();
  if (pool == nullptr || hitTrans == nullptr) return;
  // Coin items are not handled: the heavy bullet flies on through them.
  if (TargetController* target = pool->FindTargetController(hitTrans)) {
    target->OnTakeDamage(damage);
    Burst();
  } else if (BossController* boss = pool->FindBossController(&hitTrans->root())) {
    boss->OnTakeDamage(damage);
    Burst();
  }
}

engine::Routine CanonBulletController::CRMoveForward(float damage, float speed) {
  while (gameObject().activeSelf()) {
    engine::Transform& trans = transform();
    trans.Translate(trans.forward() * speed * engine::Time::Delta());
    co_await engine::NextFrame();
    while (IsPaused(play.Session())) co_await engine::NextFrame();

    HitTest(damage);
    if (transform().position().z > kFarthestZ) gameObject().SetActive(false);
  }
}

}  // namespace Brisvane
