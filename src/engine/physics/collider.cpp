#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/collider_registry.h"

namespace engine {

int Collider::layer() const { return gameObject().layer(); }

void Collider::OnEnable() {
  if (registered_) return;
  if (ColliderRegistry* registry = ColliderRegistry::Current()) {
    registry->Add(this);
    registered_ = true;
  }
}

void Collider::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (ColliderRegistry* registry = ColliderRegistry::Current()) registry->Remove(this);
}

const ColliderShape& Collider::worldShape() const {
  const Transform& t = transform();
  const Mat4& m = t.localToWorldMatrix();
  const LocalShape local = localShape();
  if (built_ && m == builtMatrix_ && local == builtFrom_) return shape_;

  const Vec3 center = Vec3(m * Vec4(local.center, 1.f));
  const Vec3 scale = glm::abs(t.lossyScale());
  if (local.kind == ColliderShape::Kind::Sphere) {
    shape_ = ColliderShape::Sphere(center, local.size.x * std::max({scale.x, scale.y, scale.z}));
  } else {
    shape_ = ColliderShape::Box(center, t.rotation(), local.size * 0.5f * scale);
  }
  builtFrom_ = local;
  builtMatrix_ = m;
  built_ = true;
  return shape_;
}

}  // namespace engine
