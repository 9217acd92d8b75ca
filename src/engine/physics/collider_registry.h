#pragma once
// The colliders that count for the physics queries of one engine: those enabled on active
// objects, kept in creation order so that query results are deterministic. It lives in
// the engine's module slots and goes away with the engine.
//
// A query walks the colliders its broad phase (columns across the ground) lets through, or
// every registered collider when it spans most of the world, so what the walk reads lies
// in flat arrays side by side: the layer, whether the bounds are up to date, and the
// world bounds. The bounds are made again only after a change: the collider's object moved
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

  // The broad phase: the entries on the layers of `mask` whose current bounds overlap
  // the box lo..hi, as indices in ascending order. Null when the box spans so many
  // columns that walking every entry is cheaper; the caller then does that. The list is
  // valid until the registry's next call.
  const std::vector<std::size_t>* Candidates(const Vec3& lo, const Vec3& hi, LayerMask mask);

 private:
  void Rebuild(std::size_t i);
  // Index of the collider's entry, or size() when it has none.
  std::size_t Find(const Collider* collider) const;

  // The broad phase: columns across x (objects walk and fly mostly along z, so they
  // seldom change columns), each listing its entries in creation order. An entry sits in
  // the columns of its bounds grown by a margin, so that one that moves a little stays
  // where it is; one that leaves them, changes its layer or goes away is taken out.
  // Changes are queued per layer, and the columns are brought up to date for a layer by
  // the first query that sees it. Entries wider than a few columns (or not finite) are
  // kept in one more list that every query looks at.
  struct CellItem {
    unsigned long long serial;
    LayerMask bit;
    Vec3 lo, hi;  // the entry's world bounds as of the last sync
  };
  struct CellBox {
    int c0 = 1, c1 = 0;  // c0 > c1: not placed
    bool wide = false;   // in wide_ instead of the columns
    bool placed() const { return c0 <= c1 || wide; }
  };
  void MarkPending(std::size_t i);
  void SyncLayers(LayerMask mask);
  void Place(std::size_t i);
  void Unplace(std::size_t i);
  static void InsertItem(std::vector<CellItem>& list, const CellItem& item);
  static void EraseItem(std::vector<CellItem>& list, unsigned long long serial);
  static void UpdateItem(std::vector<CellItem>& list, const CellItem& item);
  // The serials gathered in scratch_ as indices into candidates_ (sorted first unless
  // they came from one list, which is in creation order).
  const std::vector<std::size_t>* FinishQuery(bool inOrder);

  std::vector<Collider*> colliders_;
  std::vector<unsigned long long> serials_;
  std::vector<int> layers_;
  std::vector<LayerMask> layerBits_;
  std::vector<std::uint8_t> fresh_;  // bounds made since the last change
  std::vector<Vec3> boundsMin_, boundsMax_;
  std::vector<CellBox> cells_;         // where each entry sits in the grid
  std::vector<std::uint8_t> pending_;  // queued for its layer's next sync
  std::vector<std::vector<unsigned long long>> pendingByLayer_;  // serials, 32 layers
  std::vector<std::vector<CellItem>> columns_;
  std::vector<CellItem> wide_;
  std::vector<unsigned long long> scratch_;
  std::vector<std::size_t> candidates_;
};

}  // namespace engine
