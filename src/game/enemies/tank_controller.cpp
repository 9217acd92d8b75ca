/*
 * Set-up places the tank and starts a routine that drives it forward frame by frame. Hits lower
 * the base class's health, and the one that finishes it runs the explosion, which deactivates the
 * object and so ends the drive loop.
 */
#include "game/enemies/tank_controller.h"
#include "game/services/play_clip.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "game/enemies/enemy_helpers.h"

namespace Brisvane {

namespace {

constexpr float kTankSideRange = 4.f;  // tanks come down anywhere in x ∈ [-4, 4]
using enemies::kExplosionLift;

}  // namespace

void TankController::OnSetup(float health, int speed) {
  BossController::OnSetup(health, speed);
  SetOriginalColor(OwnMaterialColor());
  engine::Transform& trans = transform();
  engine::Vec3 pos = trans.position();
  // Only x is drawn anew; y and z keep their current values.
  pos.x = engine::Random::Range(-kTankSideRange, kTankSideRange);
  trans.SetPosition(pos);
  StartCoroutine(CRMoveBackward());
}

void TankController::OnTakeDamage(float damage) {
  if (ApplyDamage(damage)) {
    OnExplode();
    return;
  }
  PlayClip(&SoundManager::ObjectTakeDamage);
  StartCoroutine(CRFlashing());
}

void TankController::OnExplode() {
  // Counted once: a bullet and a bomb reaching it in the same frame explode it once.
  if (!gameObject().activeSelf()) return;
  BossController::OnExplode();
  PlayClip(&SoundManager::ObjectExploded);
  RestoreOriginalColor();
  enemies::ShowObjectExplosion(transform().position() + engine::Vec3(0.f, kExplosionLift, 0.f));
  gameObject().SetActive(false);
}

engine::Routine TankController::CRMoveBackward() {
  while (gameObject().activeSelf()) {
    engine::Transform& trans = transform();
    trans.Translate(trans.forward() * float(CurrentSpeed()) * engine::Time::Delta());
    // Waits at least one frame per step and longer while movement is held; delta is read afresh
    // afterwards, so a hold adds no distance.
    do co_await engine::NextFrame();
    while (IsMovementHeld());
  }
}

}  // namespace Brisvane
