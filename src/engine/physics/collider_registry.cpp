#include "engine/physics/collider_registry.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/engine_impl.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

bool SerialBefore(const ColliderRegistry::Entry& e, unsigned long long serial) {
  return e.serial < serial;
}

}  // namespace

ColliderRegistry::ColliderRegistry() { entries_.reserve(1024); }

ColliderRegistry* ColliderRegistry::Current() {
  return Engine::Exists() ? &Impl().Module<ColliderRegistry>() : nullptr;
}

void ColliderRegistry::Add(Collider* collider) {
  // Most colliders are newer than every registered one: the insertion lands at the end.
  const unsigned long long serial = collider->engineState().serial;
  auto at = std::lower_bound(entries_.begin(), entries_.end(), serial, SerialBefore);
  Entry e{collider, &collider->gameObject(), serial};
  entries_.insert(at, e);
}

ColliderRegistry::Entry* ColliderRegistry::Find(const Collider* collider) {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), collider->engineState().serial,
                             SerialBefore);
  if (at != entries_.end() && at->collider == collider) return &*at;
  for (Entry& e : entries_)  // not where its serial says: look everywhere
    if (e.collider == collider) return &e;
  return nullptr;
}

void ColliderRegistry::Remove(Collider* collider) {
  if (Entry* e = Find(collider)) entries_.erase(entries_.begin() + (e - entries_.data()));
}

void ColliderRegistry::Invalidate(const Collider* collider) {
  if (Entry* e = Find(collider)) e->fresh = false;
}

void ColliderRegistry::Rebuild(Entry& entry, const Mat4& m) {
  const ColliderShape& shape = entry.collider->worldShape();
  entry.boundsMin = shape.boundsMin;
  entry.boundsMax = shape.boundsMax;
  entry.matrix = m;
  entry.fresh = true;
}

}  // namespace engine
