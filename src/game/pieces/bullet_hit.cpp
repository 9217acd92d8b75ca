#include "game/pieces/bullet_hit.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/target_controller.h"

namespace Brisvane {

namespace {

constexpr float kCastRadius = 0.1f;
constexpr float kCastBehind = 5.f;  // the sweep starts this far behind the bullet
constexpr float kHitReach = 1.f;    // a contact farther from the bullet is not a hit yet
// A contact point within kHitReach of the bullet has the sweep's centre at most kCastBehind
// + kHitReach + kCastRadius along; the sweep stops a little past that, since a nearer
// collider is all that a longer one could find first and a farther one is no hit. This
// keeps the query to the colliders around the bullet.
constexpr float kCastCounted = kCastBehind + kHitReach + kCastRadius + 0.5f;

}  // namespace

bool StrikeEnemy(const engine::Transform& bullet, float castReach,
                 engine::LayerMask targetLayerMask, const PlayField* field, float damage,
                 CoinItems coinItems) {
  const engine::Vec3 pos = bullet.position();
  const engine::Vec3 forward = bullet.forward();
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(pos - forward * kCastBehind, kCastRadius, forward, hit,
                                   std::min(castReach, kCastCounted), targetLayerMask))
    return false;
  if (engine::Distance(hit.point, pos) > kHitReach) return false;

  engine::Transform* hitTrans = hit.transform();
  if (field == nullptr || hitTrans == nullptr) return false;
  if (TargetController* target = field->FindTargetController(hitTrans)) {
    target->OnTakeDamage(damage);
    return true;
  }
  if (coinItems == CoinItems::Collected) {
    if (CoinController* coin = field->FindCoinController(hitTrans)) {
      coin->OnExplode();
      return true;
    }
  }
  if (BossController* boss = field->FindBossController(&hitTrans->root())) {
    boss->OnTakeDamage(damage);
    return true;
  }
  return false;
}

}  // namespace Brisvane
