#pragma once
// What a ray or sphere cast hit. The collider is held as a weak reference: a hit kept past
// the collider's destruction reads as empty instead of dangling.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics/collider.h"

namespace engine {

class GameObject;
class Transform;

struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point{0.f};       // world point of first contact, on the collider
  Vec3 normal{0.f};      // unit surface normal there, facing the caster
  float distance = 0.f;  // along the cast direction, from its origin

  // The hit collider's object and transform, or null when nothing (alive) was hit.
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
