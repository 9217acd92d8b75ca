#include "game/enemies/target_controller.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/random.h"
#include "engine/render/material.h"
#include "engine/render/text_label.h"
#include "engine/time.h"
#include "game/data/booster_configuration.h"
#include "game/data/engine_random_source.h"
#include "game/data/letter_configuration.h"
#include "game/data/utilities.h"
#include "game/effects/effect_manager.h"
#include "game/effects/feedback_curves.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/digit_controller.h"
#include "game/enemies/enemy_helpers.h"
#include "game/play/play_field.h"
#include "game/services/play_clip.h"

namespace Brisvane {

namespace {

constexpr float kDigitSpacing = 1.4f;
// Half the width of the platform that a target's row of digits must stay inside.
constexpr float kLaneRoom = 6.f;
constexpr float kDigitRoom = 1.3f;  // width a digit takes out of that room
constexpr float kBoosterLift = 0.01f;
using enemies::kExplosionLift;

void SetText(const engine::Ref<engine::TextLabel>& label, float health) {
  if (engine::TextLabel* text = label.Get()) text->text = Utilities::ConvertHealth(health);
}

}  // namespace

void TargetController::OnSetup(int number, int speed, float healthAmount, engine::Color color) {
  // The target's own copy of the template: made at its first set-up and refilled from the
  // template at each later one, so nothing carries over (a flash cut short) and releasing
  // a pooled target allocates nothing.
  if (material && digitMaterial)
    material->CopyFrom(*digitMaterial);
  else
    material = digitMaterial ? digitMaterial->Clone() : std::make_shared<engine::Material>();
  originalColor = color;
  material->SetColor(color);
  // A hit's routine ended with the last life; its reaction does not carry over.
  flashing_ = false;
  shownWhite_ = 0.f;
  RestBody();
  engine::GameObject* body = bodyTrans.Get();

  movementSpeed = speed;
  currentHealth = healthAmount;
  SetText(healthText, healthAmount);

  listDigit.clear();
  engine::Transform& trans = transform();
  const float z = trans.position().z;
  PlayField* pool = play.Field();
  const std::string digits = std::to_string(number);
  for (size_t i = 0; i < digits.size() && pool != nullptr; ++i) {
    // A digit without a template is reported by the pool and left out of the row.
    DigitController* digit = pool->GetDigitController(Utilities::GetDigitType(digits.substr(i, 1)));
    if (digit == nullptr) continue;
    digit->transform().SetPosition({float(listDigit.size()) * kDigitSpacing, 0.f, z});
    digit->gameObject().SetActive(true);
    digit->SetMaterial(material);
    listDigit.emplace_back(digit);
  }
  if (listDigit.empty()) {
    // Nothing to show or to shoot at: the target goes back to the pool at once, so the
    // wave does not wait for it.
    gameObject().SetActive(false);
    return;
  }

  // Centre on the middle digit (between the two middle ones for an even count).
  const size_t n = listDigit.size();
  const size_t middle = n % 2 == 1 ? (n - 1) / 2 : n / 2 - 1;
  engine::Vec3 centre = listDigit[middle]->transform().position();
  if (n % 2 == 0) centre.x += kDigitSpacing * 0.5f;
  trans.SetPosition(centre);
  engine::Transform& holder = body != nullptr ? body->transform() : trans;
  for (const auto& digit : listDigit) digit->transform().SetParent(&holder, true);

  if (engine::BoxCollider* collider = boxCollider.Get()) {
    engine::Vec3 size = collider->size();
    size.x = float(n) * kDigitSpacing;
    collider->SetSize(size);
  }

  const float halfRow = float(n) * kDigitRoom * 0.5f;
  const float side = std::max(0.f, std::min(sideRange, kLaneRoom - halfRow));
  engine::Vec3 pos = trans.position();
  pos.x = engine::Random::Range(-side, side);
  trans.SetPosition(pos);

  StartCoroutine(CRMoveBackward());
}

void TargetController::OnTakeDamage(float damage) {
  currentHealth = enemies::HealthAfterDamage(currentHealth, damage);
  SetText(healthText, currentHealth);
  if (currentHealth == 0.f) {
    OnExplode();
    return;
  }
  PlayClip(&SoundManager::ObjectTakeDamage);
  hitTime_ = 0.f;
  if (flashing_) {  // the running reaction starts over from this hit
    ShowHitReaction();
    return;
  }
  flashing_ = true;
  if (StartCoroutine(CRFlashing()) == 0) flashing_ = false;
}

void TargetController::OnExplode() {
  // A target already back in the pool has nothing left to give (a bomb and a bullet
  // reaching it in the same frame must not pay out twice).
  if (!gameObject().activeSelf()) return;
  const engine::Vec3 pos = transform().position();

  if (PlaySession* session = play.Session()) {
    if (const LetterConfiguration* letter = session->GetExtraLetterConfiguration()) {
      if (EffectManager* effects = EffectManager::Instance())
        effects->CreateLetterFaderEffect(pos, letter->LetterType());
      session->AddLetter(letter->LetterType());
    }
    if (const BoosterConfiguration* boosterConfig = session->GetBoosterConfiguration()) {
      PlayField* pool = play.Field();
      if (BoosterController* booster =
              pool ? pool->GetBoosterController(boosterConfig->BoosterType()) : nullptr) {
        booster->transform().SetPositionAndRotation(pos + engine::Vec3(0.f, kBoosterLift, 0.f),
                                                    engine::QuatIdentity());  // faces +z
        booster->gameObject().SetActive(true);
        EngineRandomSource random;
        booster->OnSetup(boosterConfig->DrawBoostUpAmount(random));
      }
    }
  }

  for (const auto& ref : listDigit) {
    DigitController* digit = ref.Get();
    if (digit == nullptr) continue;
    digit->transform().SetParent(nullptr, true);
    digit->gameObject().SetActive(false);
  }

  PlayClip(&SoundManager::ObjectExploded);
  enemies::ShowObjectExplosion(pos + engine::Vec3(0.f, kExplosionLift, 0.f));
  gameObject().SetActive(false);
}

engine::Routine TargetController::CRMoveBackward() {
  while (gameObject().activeSelf()) {
    transform().Translate(engine::vec3::Back() * float(movementSpeed) * engine::Time::Delta());
    do co_await engine::NextFrame();
    while (Brisvane::IsMovementHeld(play.Session()));
  }
}

void TargetController::RestBody() {
  if (engine::GameObject* body = bodyTrans.Get()) {
    body->transform().SetLocalPosition(engine::vec3::Zero());
    body->transform().SetLocalScale(engine::Vec3(1.f));
  }
}

void TargetController::ShowHitReaction() {
  const float white = feedback::HitFlashAmount(hitTime_);
  // Under steady fire the flash holds white for frames on end: the material is only
  // written when its colour changes.
  if (material && white != shownWhite_) {
    shownWhite_ = white;
    material->SetColor(white >= 1.f ? engine::Color::White()
                       : white <= 0.f
                           ? originalColor
                           : engine::ColorLerp(originalColor, engine::Color::White(), white));
  }
  if (engine::GameObject* body = bodyTrans.Get()) {
    body->transform().SetLocalPosition({0.f, 0.f, feedback::HitNudgeOffset(hitTime_)});
    body->transform().SetLocalScale(engine::Vec3(feedback::HitPunchScale(hitTime_)));
  }
}

engine::Routine TargetController::CRFlashing() {
  // Runs for the last hit's reaction; a set-up refills the material and this routine
  // has ended with the target before that.
  const float reactionTime = std::max(feedback::kHitFlashSeconds, feedback::kHitNudgeSeconds);
  while (hitTime_ < reactionTime) {
    ShowHitReaction();
    co_await engine::NextFrame();
    hitTime_ += engine::Time::Delta();
  }
  if (material) material->SetColor(originalColor);
  shownWhite_ = 0.f;
  RestBody();
  flashing_ = false;
}

}  // namespace Brisvane
