/*
 * Runs a letter from set-up to explosion. OnSetup shrinks it to nothing, loads the firing values
 * of its type and starts CRScaleUp; when that has finished, two routines run side by side, one
 * that aims and shoots and one that bounces the scale. Both halt while isStopFiring is set or play
 * is paused. Boosters change the current firing values, which the fire routine reads afresh for
 * each shot.
 */
#include "game/pieces/letter_controller.h"

#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time.h"
#include "game/data/utilities.h"
#include "game/effects/effect_manager.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/piece_helpers.h"
#include "game/services/play_clip.h"
#include "platform/asset_store.h"
#include "platform/log.h"

namespace Brisvane {

namespace {

using pieces::kOutlineWidth;
constexpr float kOutlineReach = 1.25f;
constexpr float kScaleUpTime = 0.5f;
constexpr float kBounceHalfPeriod = 0.1f;
constexpr float kBounceHeight = 1.15f;

// The nearest whole number, halves to the even neighbour, independent of the FPU's
// rounding mode; held inside the int range (not-a-number gives 0).
int RoundHalfEven(float value) {
  if (std::isnan(value)) return 0;
  const double v = static_cast<double>(value);
  const double floor = std::floor(v);
  const double fraction = v - floor;
  double rounded = floor;
  // 2.5 has the even floor 2 and stays 2, while 3.5 has the odd floor 3 and becomes 4. For -2.5
  // the floor is -3 and fmod gives -1, so the test is for not zero rather than for one, and the
  // result is -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
  // Both limits are exact as doubles; as a float the upper one would round up to 2147483648, which
  // no longer fits the int it is cast to.
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
  return static_cast<int>(std::clamp(rounded, kMin, kMax));
}

// The unit vector from the letter to its aim, the zero vector only when they are closer
// than 0.00001 (at exactly that distance the letter still turns; the cannon's rule, which
// stops there, is pieces::DirectionTo).
engine::Vec3 AimDirection(const engine::Vec3& from, const engine::Vec3& to) {
  const engine::Vec3 delta = to - from;
  const float length = glm::length(delta);
  return length < 1e-5f ? engine::vec3::Zero() : delta / length;
}

// Adds without wrapping past the int range.
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

void LetterController::OnSetup() {
  // A letter set up again (the return from a revive) drops the routines of its earlier
  // set-up, or it would fire once for each.
  StopAllCoroutines();
  scalingUp_ = true;
  // Until CRScaleUp ends, the letter holds its fire and its collider stays off, so a touch ray
  // cannot pick it up while it grows.
  isStopFiring = true;
  if (engine::Collider* collider = meshCollider.Get()) collider->SetEnabled(false);
  engine::Transform& trans = transform();
  // The present place becomes the home tile, so the letter must be positioned before it is set up.
  originalPos = trans.position();
  trans.SetLocalScale(engine::vec3::Zero());
  SetOutlineWidth(0.f);
  if (EffectManager* effects = EffectManager::Instance())
    effects->CreateMergeLetterEffect(trans.position());

  try {
    const LetterParams params = Utilities::GetLetterParams(letterType);
    currentDamage = params.DamageAmount();
    currentBulletSpeed = params.BulletMovementSpeed();
    currentDistance = params.BulletDistanceAmount();
    currentBulletAmount = params.BulletAmountPerMinute();
  } catch (const platform::AssetError& error) {
    // The letter still scales up and can be moved and merged; with no firing values it
    // does not shoot.
    platform::LogError(std::string("letter ") + ToString(letterType) +
                       " has no firing values: " + error.what());
  }

  // StopAllCoroutines has already ended a move that was running, so its id is dropped here;
  // otherwise the next StartMove would try to stop a routine that is long gone.
  ForgetMove();
  StartCoroutine(CRScaleUp());
}

void LetterController::SetOutlineWidth(float width) {
  if (engine::MeshRenderer* renderer = meshRenderer.Get())
    renderer->material().SetFloat(kOutlineWidth, width);
}

engine::Routine LetterController::CRScaleUp() {
  engine::Transform& trans = transform();
  const engine::Quat startRotation = trans.rotation();
  float t = 0.f;
  while (t < kScaleUpTime) {
    t += engine::Time::Delta();
    PopInStep(trans, startRotation, t, kScaleUpTime);
    co_await engine::NextFrame();
  }
  isStopFiring = false;
  scalingUp_ = false;
  // The last step can land past the full time: at t = 0.51 the spin stands at 360 * 0.51 / 0.5 =
  // 367.2 degrees. Setting the start rotation again removes the extra 7.2.
  trans.SetRotation(startRotation);
  if (engine::Collider* collider = meshCollider.Get()) collider->SetEnabled(true);
  StartCoroutine(CRBouncing());
  StartCoroutine(CRFireBullet());
}

engine::Routine LetterController::CRFireBullet() {
  while (gameObject().activeSelf()) {
    while (isStopFiring || IsPaused(play.Session())) co_await engine::NextFrame();

    engine::Transform& trans = transform();
    const engine::Vec3 pos = trans.position();
    const engine::Transform* aim = pieces::FindAim(play, pos);
    // Unlike the cannon, a letter needs no aim to fire: with none it turns to face straight ahead
    // and goes on shooting.
    const engine::Vec3 wanted =
        aim != nullptr ? AimDirection(pos, aim->position()) : engine::vec3::Forward();
    pieces::TurnTowards(trans, wanted, engine::Time::Delta());

    // A letter with no shots per minute (its values are missing, or a booster took them
    // away) holds its fire instead of shooting every frame.
    if (currentBulletAmount <= 0) {
      if (IsLevelCompleted(play.Session())) co_return;
      co_await engine::NextFrame();
      continue;
    }

    PlayField* pool = play.Field();
    BulletController* bullet = pool != nullptr ? pool->GetBulletController() : nullptr;
    if (bullet != nullptr) {
      // The letter's real facing after the turn step, not the wanted direction, so the bullet
      // leaves the way the letter is seen to point.
      const engine::Vec3 forward = trans.forward();
      engine::Transform& bulletTrans = bullet->transform();
      bulletTrans.SetPositionAndRotation(
          trans.position() + forward * 0.1f + engine::vec3::Up() * 0.7f,
          engine::QuatLookRotation(forward, engine::vec3::Up()));
      // Placing and activating come before OnSetup, which starts the flight: that routine measures
      // its range from the current position and loops only while the bullet is active.
      bullet->gameObject().SetActive(true);
      engine::MeshRenderer* renderer = meshRenderer.Get();
      bullet->OnSetup(currentDamage, currentDistance, currentBulletSpeed,
                      renderer != nullptr ? renderer->sharedMaterial() : nullptr);
    }

    // The rate is read again at each shot, so a booster collected during this wait first shortens
    // the next one.
    co_await engine::WaitForSeconds(Utilities::CalculateRateOfFire(currentBulletAmount));
    if (IsLevelCompleted(play.Session()) || !gameObject().activeSelf()) co_return;
  }
}

engine::Routine LetterController::CRBouncing() {
  const engine::Vec3 startScale = engine::vec3::One();
  const engine::Vec3 endScale{1.f, kBounceHeight, 1.f};
  while (gameObject().activeSelf()) {
    // One bounce takes about 0.2 s: the height goes from 1 to 1.15 in the first half and back to 1
    // in the second.
    for (int half = 0; half < 2; ++half) {
      const engine::Vec3 from = half == 0 ? startScale : endScale;
      const engine::Vec3 to = half == 0 ? endScale : startScale;
      float t = 0.f;
      while (t < kBounceHalfPeriod) {
        t += engine::Time::Delta();
        transform().SetLocalScale(
            engine::Vec3Lerp(from, to, pieces::EasedProgress(t, kBounceHalfPeriod)));
        // The check for a hold or pause comes between this frame and the next change of scale, so
        // the bounce does not overwrite the larger scale SetSelected gives a held letter.
        // Afterwards it goes on from the t it had reached.
        co_await engine::NextFrame();
        while (isStopFiring || IsPaused(play.Session())) co_await engine::NextFrame();
      }
    }
  }
}

// Leaves originalPos alone, unlike MoveToOtherPosition, so the letter's home is still its own
// tile.
void LetterController::SnapToOtherLetter(const LetterController& targetLetter) {
  StartMove(targetLetter.transform().position(), 0.1f);
}

// Has to be called again as the held letter moves: within 1.25 units, that distance included, the
// outline comes on, and farther away it goes off. A letter of another type keeps the outline it
// has.
void LetterController::HandleOutline(const LetterController& selectedLetter) {
  if (letterType != selectedLetter.letterType) return;
  const float distance =
      engine::Distance(transform().position(), selectedLetter.transform().position());
  SetOutlineWidth(distance <= kOutlineReach ? kSelectedOutline : 0.f);
}

// Boosts add to the current values, and a new OnSetup that loads the type's values replaces them.
// Bullets already in flight keep the numbers they were given. Shots per minute are whole, so 20
// boosted by 2.5 gives 22; a negative boost that brings them to zero or below makes CRFireBullet
// hold its fire.
void LetterController::HandleCollectBooster(BoosterType boosterType, float boostUpAmount) {
  if (EffectManager* effects = EffectManager::Instance())
    effects->CreateBoosterEffect(boosterType, boostUpAmount,
                                 engine::Ref<engine::GameObject>(&gameObject()));
  switch (boosterType) {
    case BoosterType::LETTER_DAMAGE_BOOSTER:
      currentDamage += boostUpAmount;
      break;
    case BoosterType::BULLET_DISTANCE_BOOSTER:
      currentDistance += boostUpAmount;
      break;
    case BoosterType::BULLET_SPEED_BOOSTER:
      currentBulletSpeed += boostUpAmount;
      break;
    case BoosterType::BULLET_AMOUNT_BOOSTER:
      currentBulletAmount = SaturatingAdd(currentBulletAmount, RoundHalfEven(boostUpAmount));
      break;
  }
}

void LetterController::OnExplode() {
  PlayClip(&SoundManager::LetterExploded);
  if (EffectManager* effects = EffectManager::Instance())
    effects->CreateLetterExplodeEffect(transform(), LetterType());
  // The fire and bounce loops run only while the object is active, so this ends them too.
  gameObject().SetActive(false);
}

}  // namespace Brisvane
