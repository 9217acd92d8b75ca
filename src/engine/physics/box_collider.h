#pragma once
// A box collider: a box of `size` around `center`, both in the object's local space, turned
// with the object's world rotation and scaled by its lossy scale.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec3 center{0.f};
  Vec3 size{1.f};

 protected:
  LocalShape localShape() const override { return {ColliderShape::Kind::Box, center, size}; }
};

}  // namespace engine
