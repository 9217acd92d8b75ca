#pragma once
// An infinite plane: the points x with dot(normal, x) + distance == 0.
#include "engine/math.h"

namespace engine {

struct Plane {
  Vec3 normal{0.f, 1.f, 0.f};  // unit length
  float distance = 0.f;

  Plane() = default;
  // The plane through `point` facing `inNormal` (normalised here; a zero normal leaves
  // the plane facing up).
  Plane(const Vec3& inNormal, const Vec3& point);

  // Signed distance of a point, positive on the side the normal faces.
  float GetDistanceToPoint(const Vec3& point) const { return glm::dot(normal, point) + distance; }

  // Where the ray meets the plane: true with `enter` the distance along the ray (0 when
  // the origin lies on the plane). A ray parallel to the plane gives false with enter 0;
  // one pointing away gives false with enter the negative distance behind its origin.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
