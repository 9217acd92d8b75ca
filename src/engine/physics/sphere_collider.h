#pragma once
// A sphere collider: a ball of `radius` around `center` in the object's local space; the
// radius is scaled by the largest axis of the object's lossy scale.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vec3 center{0.f};
  float radius = 0.5f;

 protected:
  LocalShape localShape() const override {
    return {ColliderShape::Kind::Sphere, center, Vec3(radius, 0.f, 0.f)};
  }
};

}  // namespace engine
