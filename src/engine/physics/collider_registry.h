#pragma once
// The colliders that count for the physics queries of one engine: those enabled on active
// objects, kept in creation order so that query results are deterministic. It lives in
// the engine's module slots and goes away with the engine.
#include <vector>

namespace engine {

class Collider;

class ColliderRegistry {
 public:
  ColliderRegistry();

  // The registry of the running engine, or null when there is none.
  static ColliderRegistry* Current();

  void Add(Collider* collider);
  void Remove(Collider* collider);
  // Ascending creation order (Component::engineState().serial).
  const std::vector<Collider*>& colliders() const { return colliders_; }

 private:
  std::vector<Collider*> colliders_;
};

}  // namespace engine
