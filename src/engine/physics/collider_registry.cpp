#include "engine/physics/collider_registry.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/engine_impl.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

LayerMask BitOf(int layer) { return layer >= 0 && layer < 32 ? LayerBit(layer) : 0u; }

template <class T>
void InsertAt(std::vector<T>& v, std::size_t at, const T& value) {
  v.insert(v.begin() + std::ptrdiff_t(at), value);
}

template <class T>
void EraseAt(std::vector<T>& v, std::size_t at) {
  v.erase(v.begin() + std::ptrdiff_t(at));
}

// Calls fn(collider) for each registered collider on the object.
template <class Fn>
void ForEachRegistered(const GameObject& object, Fn&& fn) {
  int left = object.registeredColliders();
  for (int i = 0; i < object.componentCount() && left > 0; ++i)
    if (auto* c = dynamic_cast<Collider*>(&object.componentAt(i)); c && c->registered()) {
      fn(*c);
      --left;
    }
}

}  // namespace

ColliderRegistry::ColliderRegistry() {
  colliders_.reserve(1024);
  serials_.reserve(1024);
  layers_.reserve(1024);
  layerBits_.reserve(1024);
  fresh_.reserve(1024);
  boundsMin_.reserve(1024);
  boundsMax_.reserve(1024);
}

ColliderRegistry* ColliderRegistry::Current() {
  return Engine::Exists() ? &Impl().Module<ColliderRegistry>() : nullptr;
}

void ColliderRegistry::Add(Collider* collider) {
  // Most colliders are newer than every registered one: the insertion lands at the end.
  const unsigned long long serial = collider->engineState().serial;
  const std::size_t at =
      std::size_t(std::lower_bound(serials_.begin(), serials_.end(), serial) - serials_.begin());
  InsertAt(colliders_, at, collider);
  InsertAt(serials_, at, serial);
  InsertAt(layers_, at, collider->gameObject().layer());
  InsertAt(layerBits_, at, BitOf(collider->gameObject().layer()));
  InsertAt(fresh_, at, std::uint8_t{0});
  InsertAt(boundsMin_, at, Vec3(0.f));
  InsertAt(boundsMax_, at, Vec3(0.f));
}

std::size_t ColliderRegistry::Find(const Collider* collider) const {
  const auto at =
      std::lower_bound(serials_.begin(), serials_.end(), collider->engineState().serial);
  const std::size_t i = std::size_t(at - serials_.begin());
  if (i < colliders_.size() && colliders_[i] == collider) return i;
  for (std::size_t j = 0; j < colliders_.size(); ++j)  // not where its serial says
    if (colliders_[j] == collider) return j;
  return colliders_.size();
}

void ColliderRegistry::Remove(Collider* collider) {
  const std::size_t i = Find(collider);
  if (i == colliders_.size()) return;
  EraseAt(colliders_, i);
  EraseAt(serials_, i);
  EraseAt(layers_, i);
  EraseAt(layerBits_, i);
  EraseAt(fresh_, i);
  EraseAt(boundsMin_, i);
  EraseAt(boundsMax_, i);
}

void ColliderRegistry::Invalidate(const Collider* collider) {
  const std::size_t i = Find(collider);
  if (i < colliders_.size()) fresh_[i] = 0;
}

void ColliderRegistry::ObjectMoved(const GameObject& object) {
  ColliderRegistry* registry = Current();
  if (!registry) return;
  ForEachRegistered(object, [&](const Collider& c) { registry->Invalidate(&c); });
}

void ColliderRegistry::LayerChanged(const GameObject& object) {
  ColliderRegistry* registry = Current();
  if (!registry) return;
  ForEachRegistered(object, [&](const Collider& c) {
    const std::size_t i = registry->Find(&c);
    if (i < registry->size()) {
      registry->layers_[i] = object.layer();
      registry->layerBits_[i] = BitOf(object.layer());
    }
  });
}

void ColliderRegistry::Rebuild(std::size_t i) {
  const ColliderShape& shape = colliders_[i]->worldShape();
  boundsMin_[i] = shape.boundsMin;
  boundsMax_[i] = shape.boundsMax;
  fresh_[i] = 1;
}

}  // namespace engine
