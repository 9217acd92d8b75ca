/*
 * Runs the screens' slides, scales, fades and scene changes as coroutines. A starter hands its
 * arguments to the matching CR routine, which jumps to the start value and then writes one eased
 * step per frame until its time is used up. Targets are held as Ref and looked up again after each
 * wait, because a panel can be destroyed between two frames; the routine then just ends. Nothing
 * stops two routines from writing the same target, so the later write in a frame wins.
 */
#include "game/views/base_view_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "game/data/easy_type.h"
#include "game/views/loading_manager.h"
#include "platform/log.h"

namespace Brisvane {

namespace {

// The eased fraction of an animation `t` seconds into `duration`.
float Eased(float t, float duration) { return EasyType::EaseOutQuart(std::min(t / duration, 1.f)); }

// A coordinate rounded to a whole number, halves to the even neighbour.
float RoundedWhole(float value) { return float(static_cast<long long>(std::nearbyint(value))); }

}  // namespace

// Screens pass the result back as the start of a slide, so the panel leaves from where it stands
// instead of jumping.
engine::Vec2 BaseViewController::AnchoredPosition(const engine::Ref<engine::UIRect>& rect) {
  const engine::UIRect* r = rect.Get();
  return r ? r->anchoredPosition : engine::Vec2(0.f);
}

void BaseViewController::MoveRect(engine::Ref<engine::UIRect> rect, engine::Vec2 startPos,
                                  engine::Vec2 endPos, float movingTime) {
  StartCoroutine(CRMoveRect(std::move(rect), startPos, endPos, movingTime));
}

void BaseViewController::ScaleRect(engine::Ref<engine::UIRect> rect, engine::Vec2 startScale,
                                   engine::Vec2 endScale, float scalingTime) {
  StartCoroutine(CRScaleRect(std::move(rect), startScale, endScale, scalingTime));
}

void BaseViewController::FadeInGroup(engine::Ref<engine::UIGroup> group, float fadingTime,
                                     float delay) {
  StartCoroutine(CRFadeInGroup(std::move(group), fadingTime, delay));
}

void BaseViewController::FadeOutGroup(engine::Ref<engine::UIGroup> group, float fadingTime) {
  StartCoroutine(CRFadeOutGroup(std::move(group), fadingTime));
}

// The name travels by value into the coroutine, which still needs it after the delay, when the
// caller's string may be gone.
void BaseViewController::LoadScene(std::string sceneName, float delay) {
  StartCoroutine(CRLoadScene(std::move(sceneName), delay));
}

engine::Routine BaseViewController::CRMoveRect(engine::Ref<engine::UIRect> rect,
                                               engine::Vec2 startPos, engine::Vec2 endPos,
                                               float movingTime) {
  engine::UIRect* r = rect.Get();
  if (r == nullptr) co_return;
  // The test looks at where the rectangle is now, not at startPos, so it must come before the jump
  // below. With endPos (0, 0), a panel at (0.5, -0.4) rounds to the origin and stays put, while
  // one at (0, 1.5) rounds to 2 and slides. An endPos with a fraction never matches.
  if (RoundedWhole(r->anchoredPosition.x) == endPos.x &&
      RoundedWhole(r->anchoredPosition.y) == endPos.y)
    co_return;  // already in place
  r->anchoredPosition = startPos;
  float t = 0.f;
  // Entering the loop means movingTime is above 0, so Eased never divides by zero. Time is added
  // before the write: with 0.5 s and frames of 0.2 s, the steps are at 0.4, 0.8 and then 1.2,
  // which Eased caps at 1.
  while (t < movingTime) {
    t += engine::Time::Delta();
    if ((r = rect.Get()) == nullptr) co_return;
    r->anchoredPosition = startPos + (endPos - startPos) * Eased(t, movingTime);
    co_await engine::NextFrame();
  }
}

engine::Routine BaseViewController::CRScaleRect(engine::Ref<engine::UIRect> rect,
                                                engine::Vec2 startScale, engine::Vec2 endScale,
                                                float scalingTime) {
  engine::UIRect* r = rect.Get();
  if (r == nullptr) co_return;
  // Unlike a slide, this has no check for a rectangle already at its end scale, so the jump to
  // startScale happens on each call.
  r->transform().SetLocalScale(engine::Vec3(startScale, 0.f));
  float t = 0.f;
  while (t < scalingTime) {
    t += engine::Time::Delta();
    if ((r = rect.Get()) == nullptr) co_return;
    r->transform().SetLocalScale(
        engine::Vec3(startScale + (endScale - startScale) * Eased(t, scalingTime), 0.f));
    co_await engine::NextFrame();
  }
}

engine::Routine BaseViewController::CRFadeInGroup(engine::Ref<engine::UIGroup> group,
                                                  float fadingTime, float delay) {
  co_await engine::WaitForSeconds(delay);
  // Looked up only after the delay, since the group may have gone while the routine waited.
  engine::UIGroup* g = group.Get();
  if (g == nullptr) co_return;
  g->alpha = 0.f;
  float t = 0.f;
  while (t < fadingTime) {
    t += engine::Time::Delta();
    if ((g = group.Get()) == nullptr) co_return;
    g->alpha = Eased(t, fadingTime);
    co_await engine::NextFrame();
  }
}

engine::Routine BaseViewController::CRFadeOutGroup(engine::Ref<engine::UIGroup> group,
                                                   float fadingTime) {
  engine::UIGroup* g = group.Get();
  if (g == nullptr) co_return;
  // Starts from full alpha whatever the group showed before. The group is left active at the end,
  // merely transparent.
  g->alpha = 1.f;
  float t = 0.f;
  while (t < fadingTime) {
    t += engine::Time::Delta();
    if ((g = group.Get()) == nullptr) co_return;
    g->alpha = 1.f - Eased(t, fadingTime);
    co_await engine::NextFrame();
  }
}

engine::Routine BaseViewController::CRLoadScene(std::string sceneName, float delay) {
  co_await engine::WaitForSeconds(delay);
  // A scene this build does not have would strand the player on the loading bar: stay on
  // the screen and say so.
  if (!engine::SceneManager::HasScene(sceneName) ||
      !engine::SceneManager::HasScene(LoadingManager::kSceneName)) {
    platform::LogError("screens: there is no scene \"" + sceneName + "\" to go to");
    co_return;
  }
  // The target must be stored before the loading scene is requested, because that scene has no
  // other word from here of where to go next.
  LoadingManager::SetTargetScene(sceneName);
  engine::SceneManager::LoadScene(LoadingManager::kSceneName);
}

}  // namespace Brisvane
