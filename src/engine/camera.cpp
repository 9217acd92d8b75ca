#include "engine/camera.h"

#include <algorithm>
#include <cmath>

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

Rect Camera::PixelRect() const {
  const float w = float(Screen::Width()), h = float(Screen::Height());
  if (maxAspect > 0.f && w > h * maxAspect) {
    // Whole pixels, so the view's edges are sharp and the sides equal.
    const float inner = std::max(1.f, std::round(h * maxAspect));
    return Rect(std::floor((w - inner) * 0.5f), 0.f, inner, h);
  }
  return Rect(0.f, 0.f, w, h);
}

float Camera::Aspect() const {
  const Rect r = PixelRect();
  return r.size.x / r.size.y;
}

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
  const Rect view = PixelRect();
  const float ndcX = 2.f * (screen.x - view.min.x) / view.size.x - 1.f;
  const float ndcY = 1.f - 2.f * (screen.y - view.min.y) / view.size.y;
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
  const Rect r = PixelRect();
  return {r.min.x + (ndc.x + 1.f) * 0.5f * r.size.x, r.min.y + (1.f - ndc.y) * 0.5f * r.size.y,
          clip.w};
}

}  // namespace engine
