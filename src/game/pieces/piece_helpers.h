#pragma once
// Small helpers shared by the board pieces: the aim rule of letters and cannons and
// eased blends.
#include <algorithm>

#include "engine/math.h"
#include "engine/transform.h"
#include "game/data/easy_type.h"
#include "game/play/play_field.h"

namespace Brisvane::pieces {

// The material property of a selected piece's outline width.
inline constexpr const char* kOutlineWidth = "_OutlineWidth";

// The enemy a shooter at pos aims at: the nearest boss in a boss stage, else the nearest
// target in its lane; null for none.
inline engine::Transform* FindAim(const PlayLinks& play, const engine::Vec3& pos) {
  const PlayField* pool = play.Field();
  if (pool == nullptr) return nullptr;
  return IsBossStage(play.Session()) ? pool->FindClosestBoss(pos) : pool->FindClosestTarget(pos);
}

// Turns `trans` so that its forward axis becomes current + (wanted - current) * factor,
// with factor = clamp(100 * dt, 0, 1): at 100 frames per second or slower it faces the
// wanted direction at once. A blend of zero length keeps the rotation as it is.
inline void TurnTowards(engine::Transform& trans, const engine::Vec3& wanted, float dt) {
  const engine::Vec3 current = trans.forward();
  const float factor = std::clamp(dt * 100.f, 0.f, 1.f);
  const engine::Vec3 blended = current + (wanted - current) * factor;
  if (glm::length(blended) <= 1e-5f) return;
  trans.SetRotation(engine::QuatLookRotation(glm::normalize(blended), engine::vec3::Up()));
}

// The unit vector from `from` to `to`, the zero vector when they are 0.00001 or less
// apart.
inline engine::Vec3 DirectionTo(const engine::Vec3& from, const engine::Vec3& to) {
  const engine::Vec3 delta = to - from;
  const float length = glm::length(delta);
  return length > 1e-5f ? delta / length : engine::vec3::Zero();
}

// Ease-out-quad of the progress elapsed / duration. The progress is held to [0, 1] before
// easing, so a long frame that overshoots the end lands on the end rather than on the
// curve's far side.
inline float EasedProgress(float elapsed, float duration) {
  const float progress = duration > 0.f ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
  return std::clamp(EasyType::EaseOutQuad(progress), 0.f, 1.f);
}

}  // namespace Brisvane::pieces
