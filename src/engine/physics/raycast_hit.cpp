/*
 * Both accessors resolve the weak collider reference anew on each call, so an answer can turn null
 * between two calls.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/game_object.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.Get();
  return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

}  // namespace engine
