/*
 * Keeps a collider in the registry while it is enabled and builds its world shape on demand.
 * OnEnable and OnDisable change registered_, the registry entry and the object's collider count
 * together. SetLocal drops the cached shape that worldShape would otherwise reuse.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cstring>

#include "engine/game_object.h"
#include "engine/physics/collider_registry.h"

namespace engine {

int Collider::layer() const { return gameObject().layer(); }

void Collider::OnEnable() {
  if (registered_) return;
  // Without a registry the collider stays unregistered, so OnDisable then has nothing to undo.
  if (ColliderRegistry* registry = ColliderRegistry::Current()) {
    registry->Add(this);
    registered_ = true;
    gameObject().AddRegisteredCollider(1);
  }
}

void Collider::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  gameObject().AddRegisteredCollider(-1);
  if (ColliderRegistry* registry = ColliderRegistry::Current()) registry->Remove(this);
}

void Collider::SetLocal(const LocalShape& local) {
  local_ = local;
  // The matrix check in worldShape cannot notice a change of local settings.
  built_ = false;
  if (registered_)
    if (ColliderRegistry* registry = ColliderRegistry::Current()) registry->Invalidate(this);
}

const ColliderShape& Collider::worldShape() const {
  const Transform& t = gameObject().transform();
  const Mat4& m = t.localToWorldMatrix();
  // Compared bitwise: it can only ever rebuild too often, never keep a stale shape.
  if (built_ && std::memcmp(&m, &builtMatrix_, sizeof(Mat4)) == 0) return shape_;

  const Vec3 center = Vec3(m * Vec4(local_.center, 1.f));
  // Mirrored objects have negative scale, but extents must stay positive. A sphere takes the
  // largest axis: radius 0.5 at scale (1, 2, -3) becomes 1.5.
  const Vec3 scale = glm::abs(t.lossyScale());
  if (local_.kind == ColliderShape::Kind::Sphere) {
    shape_ = ColliderShape::Sphere(center, local_.size.x * std::max({scale.x, scale.y, scale.z}));
  } else {
    shape_ = ColliderShape::Box(center, t.rotation(), local_.size * 0.5f * scale);
  }
  builtMatrix_ = m;
  built_ = true;
  return shape_;
}

}  // namespace engine
