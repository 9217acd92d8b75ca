#pragma once
// A sphere collider: a ball of `radius` around `center` in the object's local space; the
// radius is scaled by the largest axis of the object's lossy scale.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider({ColliderShape::Kind::Sphere, Vec3(0.f), Vec3(0.5f, 0.f, 0.f)}) {}

  const Vec3& center() const { return local().center; }
  float radius() const { return local().size.x; }
  void SetCenter(const Vec3& center) {
    SetLocal({ColliderShape::Kind::Sphere, center, local().size});
  }
  void SetRadius(float radius) {
    SetLocal({ColliderShape::Kind::Sphere, center(), Vec3(radius, 0.f, 0.f)});
  }
};

}  // namespace engine
