#include "game/effects/camera_shake.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/effects/feedback_curves.h"

namespace Brisvane {

void CameraShake::Shake() {
  StopAllCoroutines();
  Rest();
  base_ = transform().localPosition();
  written_ = base_;
  shaking_ = true;
  if (StartCoroutine(CRShake()) == 0) shaking_ = false;
}

void CameraShake::OnDisable() { Rest(); }

engine::Vec3 CameraShake::RestingPlace() const {
  const engine::Vec3 now = transform().localPosition();
  return now == written_ ? base_ : now;
}

void CameraShake::Rest() {
  if (!shaking_) return;
  transform().SetLocalPosition(RestingPlace());
  shaking_ = false;
}

engine::Routine CameraShake::CRShake() {
  engine::Transform& trans = transform();
  float t = 0.f;
  while (t < feedback::kShakeSeconds) {
    base_ = RestingPlace();
    // Across and up in the camera's own view, so the shake reads the same wherever the
    // camera looks from (the camera stands at the top of the scene: local is world).
    const engine::Vec3 offset = feedback::ShakeOffset(t);
    written_ = base_ + trans.right() * offset.x + trans.up() * offset.y;
    trans.SetLocalPosition(written_);
    co_await engine::NextFrame();
    t += engine::Time::Delta();
  }
  Rest();
}

}  // namespace Brisvane
