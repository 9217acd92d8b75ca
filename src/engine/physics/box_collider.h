#pragma once
// A box collider: a box of `size` around `center`, both in the object's local space, turned
// with the object's world rotation and scaled by its lossy scale.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider({ColliderShape::Kind::Box, Vec3(0.f), Vec3(1.f)}) {}

  const Vec3& center() const { return local().center; }
  const Vec3& size() const { return local().size; }
  void SetCenter(const Vec3& center) { SetLocal({ColliderShape::Kind::Box, center, size()}); }
  void SetSize(const Vec3& size) { SetLocal({ColliderShape::Kind::Box, center(), size}); }
};

}  // namespace engine
