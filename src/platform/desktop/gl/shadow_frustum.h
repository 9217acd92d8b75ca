#pragma once
// The light's view for the shadow map: an orthographic box along a directional light's
// travel that holds a world box (the shadow casters and the ground they fall on).
#include "engine/math.h"
#include "engine/render/bounds.h"

namespace platform {

class ShadowFrustum {
 public:
  // View-projection (clip z -w..w) of a light travelling along `lightDirection` that
  // holds every corner of `box`. The box's sides are moved to whole texels of a map
  // `mapSize` texels wide, so shadows do not crawl while the box changes a little.
  static engine::Mat4 Fit(const engine::Vec3& lightDirection, const engine::Bounds& box,
                          int mapSize);
};

}  // namespace platform
