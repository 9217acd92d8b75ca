#pragma once
// The colliders that count for the physics queries of one engine: those enabled on active
// objects, kept in creation order so that query results are deterministic. It lives in
// the engine's module slots and goes away with the engine.
//
// Every query walks every registered collider, so what the walk reads lies in flat
// arrays side by side: the layer, whether the bounds are up to date, and the world
// bounds. The bounds are made again only after a change: the collider's object moved
// (its transform, or a parent's, reports it), its layer or the collider's settings
// changed. A query touches the collider itself only when its bounds test lets it through.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider;
class GameObject;

class ColliderRegistry {
 public:
  ColliderRegistry();

  // The registry of the running engine, or null when there is none.
  static ColliderRegistry* Current();

  void Add(Collider* collider);
  void Remove(Collider* collider);
  // The collider's settings changed: its bounds must be made again.
  void Invalidate(const Collider* collider);
  // The object's world pose or layer changed (called for objects holding registered
  // colliders only).
  static void ObjectMoved(const GameObject& object);
  static void LayerChanged(const GameObject& object);

  // The entries, in ascending creation order (Component::engineState().serial).
  std::size_t size() const { return colliders_.size(); }
  int layer(std::size_t i) const { return layers_[i]; }
  // The layer's bit in a LayerMask (0 for layers outside 0..31, which no query sees).
  LayerMask layerBit(std::size_t i) const { return layerBits_[i]; }
  Collider* collider(std::size_t i) const { return colliders_[i]; }
  // World bounds of entry i, made again first when a change made them stale.
  const Vec3& boundsMin(std::size_t i) {
    if (!fresh_[i]) Rebuild(i);
    return boundsMin_[i];
  }
  const Vec3& boundsMax(std::size_t i) const { return boundsMax_[i]; }

 private:
  void Rebuild(std::size_t i);
  // Index of the collider's entry, or size() when it has none.
  std::size_t Find(const Collider* collider) const;

  std::vector<Collider*> colliders_;
  std::vector<unsigned long long> serials_;
  std::vector<int> layers_;
  std::vector<LayerMask> layerBits_;
  std::vector<std::uint8_t> fresh_;  // bounds made since the last change
  std::vector<Vec3> boundsMin_, boundsMax_;
};

}  // namespace engine
