/*
 * Runs the revive offer with three coroutines side by side: the button's pulse, the draining bar
 * and the number. Bar and number take their length from the session and stand still together while
 * a requested video is pending. A press asks the ad service for that video, and a refusal opens
 * the button again. The end of the bar and the close button both lead to GameOver, but only if the
 * session still waits for an answer.
 */
#include "game/views/revive_view_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/services/ad_manager.h"
#include "game/session/ingame_manager.h"
#include "game/views/view_helpers.h"

namespace Brisvane {

namespace {

constexpr float kCountDelay = 0.75f;
constexpr float kPulseTime = 0.25f;

// Zero without a session. The count loops then don't run at all, so the bar never divides by a
// zero wait.
float WaitTime() {
  const IngameManager* session = IngameManager::Instance();
  return session ? session->ReviveWaitTime() : 0.f;
}

// Still waiting for the player's answer: no video result, no close, no revive under way.
bool IsOfferOpen() {
  const IngameManager* session = IngameManager::Instance();
  return session != nullptr && session->IngameState() == IngameState::Ingame_Revive &&
         !session->IsRevived();
}

}  // namespace

void ReviveViewController::OnShow() {
  // The last offer may have left the flag set and both buttons disabled, so each showing resets
  // them.
  isReviveRequested_ = false;
  SetInteractable(reviveButton, true);
  SetInteractable(closeButton, true);
  FadeInGroup(canvasGroup, 1.f, 0.f);
  StartCoroutine(CRScaleReviveButton());
  StartCoroutine(CRFillOutReviveSlider(kCountDelay));
  StartCoroutine(CRCountDownText(kCountDelay));
}

void ReviveViewController::OnClose() {
  if (engine::UIGroup* group = canvasGroup.Get()) group->alpha = 0.f;
  // The bar isn't touched during the delay before the count, so it has to be full already when the
  // offer is shown again.
  if (engine::UIImage* slider = reviveSlider.Get()) slider->SetFillAmount(1.f);
  if (engine::UIRect* button = reviveButtonTrans.Get())
    button->transform().SetLocalScale(engine::Vec3(1.f));
  gameObject().SetActive(false);
}

// Needs both the flag and a pending video. Once the video is no longer pending the count runs on,
// even though the flag stays set.
bool ReviveViewController::IsCountdownHeld() const {
  const AdManager* ads = Ads();
  return isReviveRequested_ && ads != nullptr && ads->IsRewardedAdPending();
}

engine::Routine ReviveViewController::CRFillOutReviveSlider(float delay) {
  SetText(countDownText, ShortestNumber(WaitTime()));
  co_await engine::WaitForSeconds(delay);
  const float waitTime = WaitTime();
  float t = 0.f;
  while (t < waitTime) {
    if (!IsCountdownHeld()) {
      t += engine::Time::Delta();
      // With a wait of 5 s, t = 2 gives a ratio of 0.4 and a bar filled to 0.6.
      const float ratio = t / waitTime;
      if (engine::UIImage* slider = reviveSlider.Get())
        slider->SetFillAmount(ratio < 0.f ? 1.f : 1.f - std::min(ratio, 1.f));
    }
    // Also reached while the count is held; without it the loop would spin inside one frame.
    co_await engine::NextFrame();
  }
  // The answer may have come while the bar ran, so the session is asked again before the game is
  // ended.
  if (IsOfferOpen()) {
    SetInteractable(reviveButton, false);
    SetInteractable(closeButton, false);
    IngameManager::Instance()->GameOver();
  }
}

engine::Routine ReviveViewController::CRCountDownText(float delay) {
  const float start = WaitTime();
  float counter = start;
  SetText(countDownText, ShortestNumber(counter));
  co_await engine::WaitForSeconds(delay);
  // Each step waits one second of the count's own time, which stands still while the
  // count is held; the bar keeps the same time, so both reach the end in the same frame.
  float t = 0.f;
  int steps = 0;
  while (counter > 0.f) {
    if (!IsCountdownHeld()) {
      t += engine::Time::Delta();
      // Compares with the total time rather than resetting t, so a frame that ends at 1.01 s
      // doesn't push the next step past 2 s. From 5, the number shows 4 at one second and 0 at
      // five.
      if (t >= float(steps + 1)) {
        ++steps;
        counter = start - float(steps);
        SetText(countDownText, ShortestNumber(counter));
        if (counter <= 0.f) break;
      }
    }
    co_await engine::NextFrame();
  }
}

engine::Routine ReviveViewController::CRScaleReviveButton() {
  const engine::Vec3 small(0.8f), large(1.f);
  if (engine::UIRect* button = reviveButtonTrans.Get()) button->transform().SetLocalScale(small);
  while (true) {
    for (int half = 0; half < 2; ++half) {
      const engine::Vec3 from = half == 0 ? small : large;
      const engine::Vec3 to = half == 0 ? large : small;
      float t = 0.f;
      while (t < kPulseTime) {
        t += engine::Time::Delta();
        // Capped at 1, so each half ends exactly on its target size even when the last frame
        // overshoots.
        const float f = std::min(t / kPulseTime, 1.f);
        if (engine::UIRect* button = reviveButtonTrans.Get())
          button->transform().SetLocalScale(from + (to - from) * f);
        co_await engine::NextFrame();
      }
    }
    // Checked once per full pulse, so the pulse ends at the small size.
    if (!gameObject().activeSelf()) co_return;
  }
}

void ReviveViewController::OnClickReviveButton() {
  PlayButtonSound();
  if (isReviveRequested_ || !IsOfferOpen()) return;
  AdManager* ads = Ads();
  if (ads == nullptr) return;
  // Set before the call, so the count is held as soon as the video is pending.
  isReviveRequested_ = true;
  SetInteractable(reviveButton, false);
  if (!ads->ShowRewardedAd()) {
    // Refused (another video is still on its way): the offer stays as it was.
    isReviveRequested_ = false;
    SetInteractable(reviveButton, true);
  }
}

void ReviveViewController::OnClickCloseButton() {
  PlayButtonSound();
  // This also guarantees that the session exists for the GameOver call below.
  if (!IsOfferOpen()) return;
  SetInteractable(reviveButton, false);
  SetInteractable(closeButton, false);
  IngameManager::Instance()->GameOver();
}

}  // namespace Brisvane
