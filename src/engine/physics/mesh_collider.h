#pragma once
// A mesh collider: the local bounding box of its mesh (centre and size), set by whoever
// sets the collider up, and then tested exactly like a box collider.
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider({ColliderShape::Kind::Box, Vec3(0.f), Vec3(1.f)}) {}

  const Vec3& center() const { return local().center; }
  const Vec3& size() const { return local().size; }
  void SetBounds(const Vec3& center, const Vec3& size) {
    SetLocal({ColliderShape::Kind::Box, center, size});
  }
};

}  // namespace engine
