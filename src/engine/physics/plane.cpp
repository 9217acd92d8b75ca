/*
 * Builds a plane from a normal and a point, and intersects rays with it through the signed height
 * of their origin.
 */
#include "engine/physics/plane.h"

#include <cmath>

namespace engine {

Plane::Plane(const Vec3& inNormal, const Vec3& point) {
  const float len = glm::length(inNormal);
  if (len > 0.f && std::isfinite(len)) normal = inNormal / len;
  distance = -glm::dot(normal, point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = glm::dot(normal, ray.direction);
  const float height = GetDistanceToPoint(ray.origin);
  if (!(std::abs(along) >= 1e-6f * glm::length(ray.direction))) {  // parallel (or no direction)
    enter = 0.f;
    return false;
  }
  // Height 6 with along -2 gives 3; along 2 gives -3, a plane behind the origin.
  enter = -height / along;
  return enter >= 0.f;
}

}  // namespace engine
