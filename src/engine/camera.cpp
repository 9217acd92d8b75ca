#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/engine_impl.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/portable_math.h"
#include "engine/transform.h"

namespace engine {

Camera* Camera::Main() {
  auto& cams = Impl().cameras;
  for (auto it = cams.rbegin(); it != cams.rend(); ++it)
    if ((*it)->isMain && (*it)->isActiveAndEnabled()) return *it;
  return nullptr;
}

void Camera::OnEnable() { Impl().cameras.push_back(this); }
void Camera::OnDisable() { std::erase(Impl().cameras, this); }

namespace {

// A float's bits (the web toolchain's standard library has no std::bit_cast).
std::uint32_t FloatBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

Camera::ViewKey Camera::CurrentKey() const {
  ViewKey k;
  k.poseVersion = transform().poseVersion();
  // Bits, not values: -0 and 0 (or two NaNs) are told apart as the maths would.
  k.fieldOfView = FloatBits(fieldOfView);
  k.nearClip = FloatBits(nearClip);
  k.farClip = FloatBits(farClip);
  k.maxAspect = FloatBits(maxAspect);
  k.screenWidth = Screen::Width();
  k.screenHeight = Screen::Height();
  return k;
}

const Camera::View& Camera::CurrentView() const {
  const ViewKey key = CurrentKey();
  View& v = kept_.view;
  if (kept_.valid && v.key == key) return v;
  v.key = key;
  v.pixelRect = ComputePixelRect();
  v.aspect = v.pixelRect.size.x / v.pixelRect.size.y;
  const Transform& t = transform();
  v.position = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  // World axes are left-handed (x right, y up, z forward); the camera looks along its +z.
  v.view = glm::lookAtLH(v.position, v.position + v.forward, v.up);
  v.projection = PerspectiveLH(glm::radians(fieldOfView), v.aspect, nearClip, farClip);
  v.viewProjection = v.projection * v.view;
  v.halfHeight = Tan(glm::radians(fieldOfView) * 0.5f);
  kept_.valid = true;
  return v;
}

Rect Camera::ComputePixelRect() const {
  const float w = float(Screen::Width()), h = float(Screen::Height());
  if (maxAspect > 0.f && w > h * maxAspect) {
    // Whole pixels, so the view's edges are sharp and the sides equal.
    const float inner = std::max(1.f, std::round(h * maxAspect));
    return Rect(std::floor((w - inner) * 0.5f), 0.f, inner, h);
  }
  return Rect(0.f, 0.f, w, h);
}

Rect Camera::PixelRect() const { return CurrentView().pixelRect; }
float Camera::Aspect() const { return CurrentView().aspect; }
Mat4 Camera::ViewMatrix() const { return CurrentView().view; }
Mat4 Camera::ProjectionMatrix() const { return CurrentView().projection; }

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const View& v = CurrentView();
  const Rect& view = v.pixelRect;
  const float ndcX = 2.f * (screen.x - view.min.x) / view.size.x - 1.f;
  const float ndcY = 1.f - 2.f * (screen.y - view.min.y) / view.size.y;
  // From the camera's own axes rather than the inverted view-projection: exact to float
  // precision even with a long lens far from what it looks at.
  const Vec3 toNearPlane =
      v.forward + v.right * (ndcX * v.halfHeight * v.aspect) + v.up * (ndcY * v.halfHeight);
  Ray r;
  r.origin = v.position + toNearPlane * nearClip;
  r.direction = glm::normalize(toNearPlane);
  return r;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const View& v = CurrentView();
  const Vec4 clip = v.viewProjection * Vec4(world, 1.f);
  const float w = clip.w != 0.f ? clip.w : 1e-6f;
  const Vec3 ndc = Vec3(clip) / w;
  const Rect& r = v.pixelRect;
  return {r.min.x + (ndc.x + 1.f) * 0.5f * r.size.x, r.min.y + (1.f - ndc.y) * 0.5f * r.size.y,
          clip.w};
}

}  // namespace engine
