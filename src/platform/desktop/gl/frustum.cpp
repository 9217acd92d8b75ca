/*
 * Takes six inward-facing planes out of a matrix once, then tests boxes against them by centre and
 * half-size.
 */
#include "platform/desktop/gl/frustum.h"

#include <cmath>

namespace platform {

Frustum::Frustum(const engine::Mat4& m) {
  // Rows of the matrix (GLM is column-major: m[col][row]).
  auto row = [&](int r) { return engine::Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const engine::Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Clip space keeps -w <= x <= w, so r3 + r0 bounds x from below and r3 - r0 from above; y and z
  // work alike.
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (auto& p : planes_) {
    const float len = glm::length(engine::Vec3(p));
    if (len > 0.f) p /= len;
  }
}

bool Frustum::Intersects(const engine::Bounds& box) const {
  const engine::Vec3 c = box.center, e = box.extents();
  for (const auto& p : planes_) {
    // The box's reach along the normal: extents (1, 2, 3) and normal (0, 1, 0) give 2, so a centre
    // 2.5 behind the plane rejects the box.
    const float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
    if (glm::dot(engine::Vec3(p), c) + p.w < -r) return false;
  }
  return true;
}

}  // namespace platform
