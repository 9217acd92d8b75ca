/*
 * Places the light's eye outside the box, measures the box's eight corners in that view and wraps
 * an orthographic projection around them.
 */
#include "platform/desktop/gl/shadow_frustum.h"

#include <algorithm>
#include <cmath>

namespace platform {

engine::Mat4 ShadowFrustum::Fit(const engine::Vec3& lightDirection, const engine::Bounds& box,
                                int mapSize) {
  engine::Vec3 dir = lightDirection;
  // A zero or non-finite direction cannot be normalised, so the light then shines straight down.
  if (glm::length(dir) < 1e-6f || !std::isfinite(glm::length(dir))) dir = engine::Vec3(0, -1, 0);
  dir = glm::normalize(dir);
  // lookAt needs an up vector that is not parallel to the direction.
  const engine::Vec3 up =
      std::abs(dir.y) > 0.99f ? engine::Vec3(0.f, 0.f, 1.f) : engine::Vec3(0.f, 1.f, 0.f);
  const engine::Vec3 c = box.center, e = glm::max(box.extents(), engine::Vec3(0.01f));
  const float reach = glm::length(e) + 1.f;
  // Backing off by the half diagonal plus 1 keeps every corner in front of the eye.
  const engine::Mat4 view = glm::lookAtLH(c - dir * reach, c, up);

  engine::Vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 corner =
        c + engine::Vec3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
    const engine::Vec3 v = engine::Vec3(view * engine::Vec4(corner, 1.f));
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Whole texels: grow the sides outwards to the texel grid of the map.
  const float size = std::max(hi.x - lo.x, hi.y - lo.y);
  const float texel = size / float(std::max(1, mapSize));
  // With a texel of 0.01, a left side at -10.237 moves to -10.24.
  if (texel > 0.f) {
    lo.x = std::floor(lo.x / texel) * texel;
    lo.y = std::floor(lo.y / texel) * texel;
    hi.x = std::ceil(hi.x / texel) * texel;
    hi.y = std::ceil(hi.y / texel) * texel;
  }
  const float depthPad = 0.5f;
  const engine::Mat4 proj =
      glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, std::max(0.01f, lo.z - depthPad), hi.z + depthPad);
  return proj * view;
}

}  // namespace platform
