/*
 * Runs a pop-up that stands on a letter while its label rises, fades and then waits out a hold.
 * OnSetup places it, sets the text, starts the burst and passes the letter to CRMoveUp, which
 * calls FollowLetter after each frame wait and finishes through ResetPopUp. Switching the object
 * off there is what lets EffectManager pick it again.
 */
#include "game/effects/booster_effect_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/charconv_support.h"
#include "engine/math.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "engine/time.h"
#include "engine/ui/ui_group.h"

namespace Brisvane {

namespace {

constexpr engine::Vec3 kLift{0.f, 0.01f, 0.f};  // just above the letter's base
constexpr float kLabelRise = 3.f;               // the label rises this far
constexpr float kLabelRiseTime = 0.5f;
constexpr float kLabelFadeTime = 0.25f;
constexpr float kLabelHoldTime = 0.5f;

}  // namespace

std::string BoosterEffectController::AmountText(float amount) {
  // The shortest decimal that reads back as the same float: 3 -> "3", 0.5 -> "0.5".
  char digits[64];
  // Fixed form avoids exponents, and even the largest and smallest floats need fewer than 64
  // characters in it.
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, amount, std::chars_format::fixed);
  std::string text = error == std::errc() ? std::string(digits, end) : std::to_string(amount);
  // A negative boost keeps its own sign instead of reading "+-2".
  return std::signbit(amount) && amount != 0.f ? text : "+" + (amount == 0.f ? "0" : text);
}

void BoosterEffectController::OnSetup(float boostUpAmount,
                                      engine::Ref<engine::GameObject> letterTrans) {
  // This place remains only if the letter is already gone, as FollowLetter then leaves the
  // transform alone.
  transform().SetLocalPosition(kLift);
  // Stand on the letter already in this frame, so neither the label nor the burst shows
  // at the scene's origin before the first follow step.
  FollowLetter(letterTrans);
  if (engine::TextLabel* label = amountText.Get()) label->text = AmountText(boostUpAmount);
  if (engine::ParticleSystem* burst = boosterEffect.Get()) burst->Play();
  // The reference is moved last because FollowLetter above still needs it.
  StartCoroutine(CRMoveUp(std::move(letterTrans)));
}

// A letter that exists but is inactive is still followed once before false is returned.
bool BoosterEffectController::FollowLetter(const engine::Ref<engine::GameObject>& letterTrans) {
  engine::GameObject* letter = letterTrans.Get();
  if (!letter) return false;
  const engine::Transform& at = letter->transform();
  transform().SetPositionAndRotation(at.position() + kLift, engine::QuatLookRotation(at.forward()));
  return letter->activeSelf();
}

void BoosterEffectController::ResetPopUp(engine::Vec3 labelStart) {
  if (engine::GameObject* canvas = canvasTrans.Get())
    canvas->transform().SetLocalPosition(labelStart);
  if (engine::UIGroup* group = canvasGroup.Get()) group->alpha = 1.f;
  transform().SetParent(nullptr);
  gameObject().SetActive(false);
}

engine::Routine BoosterEffectController::CRMoveUp(engine::Ref<engine::GameObject> letterTrans) {
  // Read before the label moves. ResetPopUp must restore this point, or the next use would start
  // up to 3 units higher.
  const engine::GameObject* label = canvasTrans.Get();
  const engine::Vec3 start = label ? label->transform().localPosition() : engine::vec3::Zero();
  const engine::Vec3 rise = kLabelRise * engine::vec3::Up();

  float t = 0.f;
  // Time is added before the write, so with 0.1 s frames the first offset is 0.1 / 0.5 * 3 = 0.6.
  // The clamp ends the rise at exactly 3 when t overshoots.
  while (t < kLabelRiseTime) {
    t += engine::Time::Delta();
    if (engine::GameObject* canvas = canvasTrans.Get())
      canvas->transform().SetLocalPosition(start + std::clamp(t / kLabelRiseTime, 0.f, 1.f) * rise);
    co_await engine::NextFrame();
    if (!FollowLetter(letterTrans)) {
      ResetPopUp(start);
      co_return;
    }
  }

  t = 0.f;
  while (t < kLabelFadeTime) {
    t += engine::Time::Delta();
    if (engine::UIGroup* group = canvasGroup.Get())
      group->alpha = 1.f - std::clamp(t / kLabelFadeTime, 0.f, 1.f);
    co_await engine::NextFrame();
    if (!FollowLetter(letterTrans)) {
      ResetPopUp(start);
      co_return;
    }
  }

  // The fade has already brought alpha to 0, so this only keeps the pop-up in use. With 0.2 s
  // frames it takes three passes: 0.3, 0.1, -0.1.
  float countdown = kLabelHoldTime;
  while (countdown > 0.f) {
    countdown -= engine::Time::Delta();
    co_await engine::NextFrame();
    if (!FollowLetter(letterTrans)) {
      ResetPopUp(start);
      co_return;
    }
  }

  ResetPopUp(start);
}

}  // namespace Brisvane
