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
  // From the camera's own axes rather than the inverted view-projection: exact to float
  // precision even with a long lens far from what it looks at.
  const Transform& t = transform();
  const float halfHeight = Tan(glm::radians(fieldOfView) * 0.5f);
  const Vec3 toNearPlane =
      t.forward() + t.right() * (ndcX * halfHeight * Aspect()) + t.up() * (ndcY * halfHeight);
  Ray r;
  r.origin = t.position() + toNearPlane * nearClip;
  r.direction = glm::normalize(toNearPlane);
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
