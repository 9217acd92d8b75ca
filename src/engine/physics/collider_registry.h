#pragma once
// The colliders that count for the physics queries of one engine: those enabled on active
// objects, kept in creation order so that query results are deterministic. It lives in
// the engine's module slots and goes away with the engine.
//
// Every query walks every registered collider, so each entry keeps what the walk needs
// side by side: the object (for its layer and transform), and the world bounds together
// with the bits of the world matrix they were made from. A collider whose matrix still
// has the same bits keeps its bounds, and the walk touches the collider itself only when
// a query's bounds test lets it through.
#include <cstring>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class Collider;

class ColliderRegistry {
 public:
  struct Entry {
    Collider* collider;
    const GameObject* object;
    unsigned long long serial;
    Vec3 boundsMin{0.f}, boundsMax{0.f};
    Mat4 matrix{0.f};    // the world matrix the bounds were made from
    bool fresh = false;  // bounds made from `matrix` and the collider's current settings
  };

  ColliderRegistry();

  // The registry of the running engine, or null when there is none.
  static ColliderRegistry* Current();

  void Add(Collider* collider);
  void Remove(Collider* collider);
  // The collider's settings changed: its bounds must be made again.
  void Invalidate(const Collider* collider);

  // Ascending creation order (Component::engineState().serial).
  std::vector<Entry>& entries() { return entries_; }
  // Brings the entry's world bounds up to date, making them again when its object moved.
  // The matrix is compared bitwise: cheaper than float compares, and it can only ever
  // make the bounds again too often, never keep stale ones.
  static void Refresh(Entry& entry) {
    const Mat4& m = entry.object->transform().localToWorldMatrix();
    if (!entry.fresh || std::memcmp(&m, &entry.matrix, sizeof(Mat4)) != 0) Rebuild(entry, m);
  }

 private:
  static void Rebuild(Entry& entry, const Mat4& m);
  Entry* Find(const Collider* collider);
  std::vector<Entry> entries_;
};

}  // namespace engine
