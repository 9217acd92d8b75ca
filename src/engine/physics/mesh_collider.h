#pragma once
// A mesh collider: the local bounding box of its mesh (`center`, `size`), set by whoever
// sets the collider up, and then tested exactly like a box collider.
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  Vec3 center{0.f};
  Vec3 size{1.f};

  void SetBounds(const Vec3& boundsCenter, const Vec3& boundsSize) {
    center = boundsCenter;
    size = boundsSize;
  }

 protected:
  LocalShape localShape() const override { return {ColliderShape::Kind::Box, center, size}; }
};

}  // namespace engine
