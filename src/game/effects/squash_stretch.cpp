/*
 * Animates the object's local scale along the merge curve; finishing, being disabled or failing to
 * start all end in Rest.
 */
#include "game/effects/squash_stretch.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/effects/feedback_curves.h"

namespace Brisvane {

void SquashStretch::Play() {
  // A second running routine would fight over the scale and end the new run early.
  StopAllCoroutines();
  playing_ = true;
  if (StartCoroutine(CRSquash()) == 0) Rest();
}

void SquashStretch::OnDisable() { Rest(); }

void SquashStretch::Rest() {
  playing_ = false;
  transform().SetLocalScale(engine::Vec3(1.f));
}

engine::Routine SquashStretch::CRSquash() {
  float t = 0.f;
  while (t < feedback::kMergeSquashSeconds) {
    transform().SetLocalScale(feedback::MergeSquashScale(t));
    co_await engine::NextFrame();
    t += engine::Time::Delta();
  }
  Rest();
}

}  // namespace Brisvane
