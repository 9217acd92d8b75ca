#pragma once
// The six planes of a view-projection (clip z from -w to w), for culling boxes that lie
// wholly outside the view before they cost a draw.
#include <array>

#include "engine/math.h"
#include "engine/render/bounds.h"

namespace platform {

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const engine::Mat4& viewProjection);

  // False only when the box is certainly outside (boxes near a corner may pass).
  bool Intersects(const engine::Bounds& box) const;

 private:
  std::array<engine::Vec4, 6> planes_{};  // inside: dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace platform
