#include "engine/camera.h"

#include <algorithm>

#include "engine/engine_impl.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/portable_math.h"

namespace engine {

Camera* Camera::Main() {
  auto& cams = Impl().cameras;
  for (auto it = cams.rbegin(); it != cams.rend(); ++it)
    if ((*it)->isMain && (*it)->isActiveAndEnabled()) return *it;
  return nullptr;
}

void Camera::OnEnable() { Impl().cameras.push_back(this); }
void Camera::OnDisable() { std::erase(Impl().cameras, this); }

float Camera::Aspect() const { return float(Screen::Width()) / float(Screen::Height()); }

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // World axes are left-handed (x right, y up, z forward); the camera looks along its +z.
  const Vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::ProjectionMatrix() const {
  return PerspectiveLH(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const float w = float(Screen::Width()), h = float(Screen::Height());
  const float ndcX = 2.f * screen.x / w - 1.f;
  const float ndcY = 1.f - 2.f * screen.y / h;
  const Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  Vec4 nearP = inv * Vec4(ndcX, ndcY, -1.f, 1.f);
  Vec4 farP = inv * Vec4(ndcX, ndcY, 1.f, 1.f);
  nearP /= nearP.w;
  farP /= farP.w;
  Ray r;
  r.origin = Vec3(nearP);
  r.direction = glm::normalize(Vec3(farP) - Vec3(nearP));
  return r;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.f);
  const float w = clip.w != 0.f ? clip.w : 1e-6f;
  const Vec3 ndc = Vec3(clip) / w;
  return {(ndc.x + 1.f) * 0.5f * float(Screen::Width()),
          (1.f - ndc.y) * 0.5f * float(Screen::Height()), clip.w};
}

}  // namespace engine
