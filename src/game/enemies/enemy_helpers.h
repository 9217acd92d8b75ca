#pragma once
// Small helpers shared by the enemies: whether the session holds movement this frame, the
// sound and effect calls that skip quietly when their service or pool is not there, and
// the damage rule every enemy uses.
#include <algorithm>
#include <string>

#include "engine/math.h"
#include "game/pools/effect_manager.h"
#include "game/services/services_manager.h"
#include "game/services/sound_manager.h"
#include "game/session/ingame_manager.h"

namespace Brisvane::enemies {

// True while enemies stand still: the cannon shop is open (paused) or the session is in
// any state but playing. Without a session nothing holds them.
inline bool IsMovementHeld() {
  const IngameManager* session = IngameManager::Instance();
  return session != nullptr &&
         (session->IsPause() || session->IngameState() != IngameState::Ingame_Playing);
}

// Plays the sound manager's clip chosen by `clip` (a getter such as
// &SoundManager::ObjectExploded), when the services are there.
inline void PlaySound(const std::string& (SoundManager::*clip)() const) {
  const ServicesManager* services = ServicesManager::Instance();
  if (services == nullptr) return;
  SoundManager* sound = services->SoundManager();
  if (sound != nullptr) sound->PlaySound((sound->*clip)());
}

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
