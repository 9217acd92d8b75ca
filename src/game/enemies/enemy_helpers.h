#pragma once
// Small helpers shared by the enemies: the explosion effect that skips quietly when the
// effect pool is not there, and the damage rule every enemy uses.
#include <algorithm>

#include "engine/math.h"
#include "game/effects/effect_manager.h"

namespace Brisvane::enemies {

// How far above an enemy's base its explosion shows.
inline constexpr float kExplosionLift = 0.2f;

// The object-explosion effect at pos, when the effect pool is there.
inline void ShowObjectExplosion(const engine::Vec3& pos) {
  if (EffectManager* effects = EffectManager::Instance()) effects->CreateObjectExplodeEffect(pos);
}

// Health after a hit: lowered by damage, never below 0 and never raised (a negative or
// non-numeric damage changes nothing).
inline float HealthAfterDamage(float health, float damage) {
  if (!(damage > 0.f)) return health;
  return std::min(health, std::max(health - damage, 0.f));
}

}  // namespace Brisvane::enemies
