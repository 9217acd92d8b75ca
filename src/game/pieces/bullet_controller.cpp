/*
 * Moves a bullet along its facing, one step per frame, in one of two routines. The play flight
 * begins in OnSetup, which stores damage, range and speed; each step moves the bullet, waits a
 * frame, sits out a pause and then runs the hit test. A hit shows the explosion and deactivates
 * the object. The display flight keeps a fixed speed and ends after a given gain in z.
 */
#include "game/pieces/bullet_controller.h"

#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time.h"
#include "game/effects/effect_manager.h"
#include "game/pieces/bullet_hit.h"
#include "game/pieces/piece_helpers.h"

namespace Brisvane {

namespace {

constexpr float kDisplaySpeed = 20.f;

}  // namespace

void BulletController::OnSetup(float damage, float distance, float speed,
                               std::shared_ptr<engine::Material> material) {
  damageAmount = damage;
  distanceAmount = distance;
  speedAmount = speed;
  // Without a material (a shooter with no renderer) the bullet keeps the one it has.
  engine::MeshRenderer* renderer = meshRenderer.Get();
  if (renderer != nullptr && material != nullptr) renderer->SetSharedMaterial(std::move(material));
  StartCoroutine(CRMoveForward());
}

void BulletController::MoveForward(float distance) {
  StartCoroutine(CRMoveForwardAndDisable(distance));
}

void BulletController::Burst() {
  if (EffectManager* effects = EffectManager::Instance())
    effects->CreateBulletExplodeEffect(transform().position());
  gameObject().SetActive(false);
}

void BulletController::HitTest() {
  if (StrikeEnemy(transform(), distanceAmount, targetLayerMask, play.Field(), damageAmount,
                  CoinItems::Collected))
    Burst();
}

engine::Routine BulletController::CRMoveForward() {
  // The range counts from where the bullet stands when this routine starts, so it must be placed
  // before OnSetup is called.
  const engine::Vec3 startPos = transform().position();
  while (gameObject().activeSelf()) {
    engine::Transform& trans = transform();
    trans.Translate(trans.forward() * speedAmount * engine::Time::Delta());
    co_await engine::NextFrame();
    while (IsPaused(play.Session())) co_await engine::NextFrame();

    // Out of range: gone without a burst, but a target at the very end still counts.
    if (engine::Distance(startPos, transform().position()) >= distanceAmount)
      gameObject().SetActive(false);
    HitTest();
  }
}

engine::Routine BulletController::CRMoveForwardAndDisable(float distance) {
  const float startZ = transform().position().z;
  for (;;) {
    engine::Transform& trans = transform();
    trans.Translate(trans.forward() * kDisplaySpeed * engine::Time::Delta());
    co_await engine::NextFrame();
    // Only a gain in z counts, so the bullet must face towards +z; flying straight along it at 20
    // units per second, a distance of 10 takes about half a second.
    if (transform().position().z - startZ >= distance) {
      gameObject().SetActive(false);
      co_return;
    }
  }
}

}  // namespace Brisvane
