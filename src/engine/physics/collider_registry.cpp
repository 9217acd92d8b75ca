#include "engine/physics/collider_registry.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/engine_impl.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {
bool EarlierCreated(const Collider* a, const Collider* b) {
  return a->engineState().serial < b->engineState().serial;
}
}  // namespace

ColliderRegistry::ColliderRegistry() { colliders_.reserve(1024); }

ColliderRegistry* ColliderRegistry::Current() {
  return Engine::Exists() ? &Impl().Module<ColliderRegistry>() : nullptr;
}

void ColliderRegistry::Add(Collider* collider) {
  // Most colliders are newer than every registered one: the insertion lands at the end.
  auto at = std::upper_bound(colliders_.begin(), colliders_.end(), collider, EarlierCreated);
  colliders_.insert(at, collider);
}

void ColliderRegistry::Remove(Collider* collider) {
  auto at = std::lower_bound(colliders_.begin(), colliders_.end(), collider, EarlierCreated);
  if (at != colliders_.end() && *at == collider) {
    colliders_.erase(at);
  } else {
    std::erase(colliders_, collider);  // not where its serial says: drop it wherever it is
  }
}

}  // namespace engine
