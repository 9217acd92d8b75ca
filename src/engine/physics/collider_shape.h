#pragma once
// The world-space shape of a collider, a sphere or an oriented box, with the geometric
// tests the physics queries run on it.
//
// Edge convention: touching counts. A sphere whose surface just meets a shape overlaps it,
// a ray or swept sphere that grazes a shape hits it, and a hit at exactly the maximum
// distance is a hit. A cast that starts inside (or, for a sphere, overlapping) a shape
// hits it at distance 0, at the cast origin when the origin lies inside the shape (else
// at the shape's point nearest the origin), with the normal facing back along the cast.
#include <cstdint>

#include "engine/math.h"

namespace engine {

struct ColliderShape {
  enum class Kind : std::uint8_t { Sphere, Box };

  Kind kind = Kind::Sphere;
  Vec3 center{0.f};
  float radius = 0.f;     // sphere
  glm::mat3 axes{1.f};    // box: its unit axes as columns
  Vec3 halfExtents{0.f};  // box: half sizes along its axes, never negative
  Vec3 boundsMin{0.f};    // the world axis-aligned box around the shape
  Vec3 boundsMax{0.f};

  static ColliderShape Sphere(const Vec3& center, float radius);
  static ColliderShape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);

  // The point of the solid shape nearest p (p itself when inside).
  Vec3 ClosestPoint(const Vec3& p) const;
  bool OverlapsSphere(const Vec3& sphereCenter, float sphereRadius) const;
  // Sphere against sphere, sphere against box (nearest point), box against box
  // (separating axes).
  bool Overlaps(const ColliderShape& other) const;

  // The first contact of a ray (direction of unit length) within [0, maxDistance].
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
               Vec3& point, Vec3& normal) const;
  // The first contact of a sphere swept along a unit direction within [0, maxDistance]:
  // `point` lies on this shape, `normal` points from it towards the sphere's centre.
  bool SphereCast(const Vec3& origin, float sweepRadius, const Vec3& direction, float maxDistance,
                  float& distance, Vec3& point, Vec3& normal) const;
};

}  // namespace engine
