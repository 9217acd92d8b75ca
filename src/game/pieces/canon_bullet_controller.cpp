/*
 * Flies the heavy bullet straight ahead until it strikes a target or boss or gets too far along z.
 * Damage and speed are parameters of the routine, not fields, so they stay fixed for the whole
 * flight. Either ending deactivates the object, which also ends the loop.
 */
#include "game/pieces/canon_bullet_controller.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/effects/effect_manager.h"
#include "game/pieces/bullet_hit.h"
#include "game/pieces/piece_helpers.h"

namespace Brisvane {

namespace {

// StrikeEnemy takes the smaller of this and its own limit of 5 + 1 + 0.1 + 0.5 = 6.6 units, so
// this value never shortens the sweep.
constexpr float kCastReach = 10000.f;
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
  // Coin items are not collected: the heavy bullet flies on through them.
  if (StrikeEnemy(transform(), kCastReach, targetLayerMask, play.Field(), damage,
                  CoinItems::FlownThrough))
    Burst();
}

engine::Routine CanonBulletController::CRMoveForward(float damage, float speed) {
  while (gameObject().activeSelf()) {
    engine::Transform& trans = transform();
    trans.Translate(trans.forward() * speed * engine::Time::Delta());
    co_await engine::NextFrame();
    while (IsPaused(play.Session())) co_await engine::NextFrame();

    HitTest(damage);
    // Checked after the hit test, so an enemy struck on the last step still takes the damage.
    if (transform().position().z > kFarthestZ) gameObject().SetActive(false);
  }
}

}  // namespace Brisvane
