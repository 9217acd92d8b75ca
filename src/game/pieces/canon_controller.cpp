/*
 * Runs a cannon from its arrival on the board until its stock is used up. OnSetup reads the
 * parameters of its type and starts one long routine, CRFireBullet, which pops the cannon in,
 * turns and fires pass by pass, and shrinks it away after the last shot. The isStopFiring flag,
 * set by the drag code of the base class, and a pause both suspend aiming and firing without
 * ending that routine. Each shot starts a short recoil routine beside it.
 */
#include "game/pieces/canon_controller.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/portable_math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "engine/time.h"
#include "game/data/utilities.h"
#include "game/effects/effect_manager.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/pieces/piece_helpers.h"
#include "game/services/play_clip.h"
#include "platform/asset_store.h"
#include "platform/log.h"

namespace Brisvane {

namespace {

using pieces::kOutlineWidth;
constexpr float kPopTime = 0.5f;      // pop-in and shrink
constexpr float kFireReach = 65.f;    // fires only at an enemy this close
constexpr int kShotsPerMinute = 20;   // one shot every 3 s
constexpr float kLeaveDelay = 0.25f;  // after the last shot, before the shrink
constexpr float kRecoilTime = 0.1f;   // each way
constexpr float kRecoilDistance = 0.1f;

// The start rotation turned about its own up axis by a full turn per kPopTime.
engine::Quat Spun(const engine::Quat& start, float t) {
  // A quarter of the way, at t = 0.125, the angle is 360 * 0.125 / 0.5 = 90 degrees.
  return start * engine::AngleAxis(glm::radians(360.f * t / kPopTime), engine::vec3::Up());
}

}  // namespace

void CanonController::OnSetup() {
  // A cannon taken from the pool may have been let go of while it shrank away; it starts
  // free to fire.
  isStopFiring = false;
  // A cannon whose parameters cannot be read is switched off before CRFireBullet starts, so it
  // does not fire with values left from an earlier set-up.
  try {
    const CanonParams params = Utilities::GetCanonParams(canonType);
    damageAmount = params.DamageAmount();
    bulletSpeed = params.BulletMovementSpeed();
    currentBulletAmount = params.BulletAmount();
    totalBulletAmount = params.BulletAmount();
  } catch (const platform::AssetError& error) {
    platform::LogError(std::string("cannon ") + ToString(canonType) +
                       " cannot be set up: " + error.what());
    gameObject().SetActive(false);
    return;
  }
  UpdateBulletText();
  originalPos = transform().position();
  if (EffectManager* effects = EffectManager::Instance())
    effects->CreateMergeLetterEffect(transform().position());
  StartCoroutine(CRFireBullet());
}

void CanonController::UpdateBulletText() {
  if (engine::TextLabel* label = bulletText.Get())
    label->text = std::to_string(currentBulletAmount) + "/" + std::to_string(totalBulletAmount);
}

void CanonController::SetOutlineWidth(float width) {
  if (engine::MeshRenderer* renderer = baseMeshRenderer.Get())
    renderer->material().SetFloat(kOutlineWidth, width);
  if (engine::MeshRenderer* renderer = turretMeshRenderer.Get())
    renderer->material().SetFloat(kOutlineWidth, width);
}

void CanonController::Fire() {
  PlayClip(&SoundManager::CanonFire);

  engine::Transform& trans = transform();
  engine::ParticleSystem* muzzle = muzzleEffect.Get();
  const engine::Transform& muzzleTrans = muzzle != nullptr ? muzzle->transform() : trans;
  PlayField* pool = play.Field();
  // When there is no bullet to be had, the rest of the shot goes on and still uses up stock, so
  // the cannon reaches its end all the same.
  if (CanonBulletController* bullet =
          pool != nullptr ? pool->GetCanonBulletController() : nullptr) {
    bullet->transform().SetPositionAndRotation(
        muzzleTrans.position(),
        engine::QuatLookRotation(muzzleTrans.forward(), engine::vec3::Up()));
    // Activated before the flight starts, because CRMoveForward loops only while the bullet's
    // object is active and would otherwise return at once.
    bullet->gameObject().SetActive(true);
    bullet->StartCoroutine(bullet->CRMoveForward(damageAmount, bulletSpeed));
  }

  if (muzzle != nullptr) muzzle->Play();
  StartCoroutine(CRVibrate());
  --currentBulletAmount;
  UpdateBulletText();
}

engine::Routine CanonController::CRFireBullet() {
  engine::Transform& trans = transform();

  // Pop-in: grow from nothing while spinning once.
  const engine::Quat startRotation = trans.rotation();
  float t = 0.f;
  while (t < kPopTime) {
    t += engine::Time::Delta();
    PopInStep(trans, startRotation, t, kPopTime);
    co_await engine::NextFrame();
  }

  // After a shot the loop waits, and the cannon neither turns nor looks for a new aim until the
  // wait is over; without a shot it makes one pass per frame.
  for (;;) {
    if (!gameObject().activeSelf()) co_return;
    if (!isStopFiring && !IsPaused(play.Session())) {
      const engine::Vec3 pos = trans.position();
      const engine::Transform* aim = pieces::FindAim(play, pos);
      const engine::Vec3 wanted =
          aim != nullptr ? pieces::DirectionTo(pos, aim->position()) : engine::vec3::Forward();
      pieces::TurnTowards(trans, wanted, engine::Time::Delta());

      // An enemy beyond the reach is still tracked, but not shot at. The shot does not wait for
      // the turn to finish: Fire sends the bullet along the muzzle's facing of this moment.
      if (aim != nullptr && engine::Distance(pos, aim->position()) <= kFireReach) {
        Fire();
        if (currentBulletAmount <= 0) {
          if (EffectManager* effects = EffectManager::Instance())
            effects->CreateMergeLetterEffect(trans.position());
          // The recoil of the last shot takes about 0.2 s, two halves of 0.1 s, so this delay lets
          // it finish before the shrink begins.
          co_await engine::WaitForSeconds(kLeaveDelay);
          t = 0.f;
          while (t < kPopTime) {
            t += engine::Time::Delta();
            // The pop-in in reverse: the scale falls from one to nothing, while the spin starts
            // from the rotation the cannon had on arrival, not from its present aim.
            trans.SetLocalScale(engine::Vec3(1.f - pieces::EasedProgress(t, kPopTime)));
            trans.SetRotation(Spun(startRotation, t));
            co_await engine::NextFrame();
          }
          trans.SetLocalScale(engine::vec3::One());
          gameObject().SetActive(false);
          co_return;
        }
        co_await engine::WaitForSeconds(Utilities::CalculateRateOfFire(kShotsPerMinute));
      }
    }
    // Reached while the cannon is held or paused too, so a completed level ends the routine in
    // those states as well; only a new OnSetup starts it again.
    if (IsLevelCompleted(play.Session())) co_return;
    co_await engine::NextFrame();
  }
}

engine::Routine CanonController::CRVibrate() {
  engine::GameObject* turret = turrentTrans.Get();
  if (turret == nullptr) co_return;
  engine::Transform& turretTrans = turret->transform();
  // Taken as the turret's rest position, which holds only if no earlier recoil is still running:
  // one lasts about 0.2 s and shots are 3 s apart. A much faster rate of fire would let the turret
  // creep away from its place.
  const engine::Vec3 start = turretTrans.localPosition();
  const engine::Vec3 end = start - kRecoilDistance * turretTrans.forward();
  for (int half = 0; half < 2; ++half) {
    const engine::Vec3 from = half == 0 ? start : end;
    const engine::Vec3 to = half == 0 ? end : start;
    float t = 0.f;
    while (t < kRecoilTime) {
      t += engine::Time::Delta();
      turretTrans.SetLocalPosition(engine::Vec3Lerp(from, to, t / kRecoilTime));
      co_await engine::NextFrame();
    }
  }
}

bool CanonController::IsOverlapLetter() const {
  const engine::MeshRenderer* renderer = baseMeshRenderer.Get();
  // Without a base renderer there is no footprint to test, and the cannon counts as overlapping
  // nothing.
  if (renderer == nullptr) return false;
  const engine::Bounds bounds = renderer->bounds();
  return engine::Physics::CheckBox(bounds.center, bounds.extents(), transform().rotation(),
                                   letterLayerMask);
}

}  // namespace Brisvane
