/*
 * Keeps the registered colliders in parallel arrays sorted by serial and narrows a box query to
 * the few that may touch it. Adding, moving or changing layer only queues an entry under its
 * layer; Candidates places the queued entries of the layers it asks for, then collects overlaps
 * from the columns along x and from the wide list. Columns and queues hold serials rather than
 * indices, because indices shift with every insertion or removal. FinishQuery turns the serials
 * back into indices in serial order.
 */
#include "engine/physics/collider_registry.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/engine_impl.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

// A layer outside 0..31 gets no bit: it matches no mask, and MarkPending never uses it as an
// index.
LayerMask BitOf(int layer) { return layer >= 0 && layer < 32 ? LayerBit(layer) : 0u; }

// The broad phase's columns: kColumns of them, kColumnWidth wide, centred on x = 0;
// anything beyond the outer ones counts as in them.
constexpr float kColumnWidth = 1.f;
constexpr int kColumns = 128;
constexpr float kMargin = 0.25f;     // how far an object may move across x before it moves
constexpr int kMaxEntryColumns = 8;  // wider: the entry goes to the wide list
constexpr int kMaxQueryColumns = 6;  // wider: the query walks every entry

int ColumnOf(float x) {
  // x = -0.5 gives -1 + 64 = column 63, and x = 200 ends in column 127. Clamping comes before the
  // cast because a float too large for int must not be converted. Callers rule out NaN first.
  const float c = std::floor(x / kColumnWidth) + float(kColumns / 2);
  return int(std::clamp(c, 0.f, float(kColumns - 1)));
}

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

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
  // The object's count ends the walk early, and an object without registered colliders costs no
  // casts.
  int left = object.registeredColliders();
  for (int i = 0; i < object.componentCount() && left > 0; ++i)
    if (auto* c = dynamic_cast<Collider*>(&object.componentAt(i)); c && c->registered()) {
      fn(*c);
      --left;
    }
}

}  // namespace

// Reserves room so that usual scene sizes insert without reallocating. The resizes are required:
// the code indexes one queue per layer and one list per column.
ColliderRegistry::ColliderRegistry() {
  colliders_.reserve(1024);
  serials_.reserve(1024);
  layers_.reserve(1024);
  layerBits_.reserve(1024);
  fresh_.reserve(1024);
  boundsMin_.reserve(1024);
  boundsMax_.reserve(1024);
  cells_.reserve(1024);
  pending_.reserve(1024);
  pendingByLayer_.resize(32);
  for (auto& list : pendingByLayer_) list.reserve(256);
  columns_.resize(kColumns);
  for (auto& column : columns_) column.reserve(64);
  wide_.reserve(64);
  scratch_.reserve(256);
}

ColliderRegistry* ColliderRegistry::Current() {
  // Null when no engine exists, so callers have to check.
  return Engine::Exists() ? &Impl().Module<ColliderRegistry>() : nullptr;
}

// Inserts at the same position in every array, since one index must name the same collider in all
// of them. The zero bounds are placeholders while fresh_ is 0. Duplicates are not checked here;
// Collider's registered_ flag prevents them.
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
  InsertAt(cells_, at, CellBox{});
  InsertAt(pending_, at, std::uint8_t{0});
  MarkPending(at);
}

// Returns size() when the collider is not registered.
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
  // Has to run before the erasures, as it reads the entry's serial and cells. A serial still
  // queued for its layer may stay behind; SyncLayers skips it.
  Unplace(i);
  EraseAt(cells_, i);
  EraseAt(pending_, i);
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
  if (i < colliders_.size()) {
    // The entry stays in its columns with the old bounds until a query on its layer syncs it.
    fresh_[i] = 0;
    MarkPending(i);
  }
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
      registry->Unplace(i);  // its cells name the old layer
      registry->layers_[i] = object.layer();
      registry->layerBits_[i] = BitOf(object.layer());
      // Without this reset, an entry queued under its old layer would make MarkPending return
      // early, and queries on the new layer would not find it.
      registry->pending_[i] = 0;
      registry->MarkPending(i);
    }
  });
}

void ColliderRegistry::Rebuild(std::size_t i) {
  const ColliderShape& shape = colliders_[i]->worldShape();
  boundsMin_[i] = shape.boundsMin;
  boundsMax_[i] = shape.boundsMax;
  fresh_[i] = 1;
}

// ---------------------------------------------------------------- broad phase

void ColliderRegistry::InsertItem(std::vector<CellItem>& list, const CellItem& item) {
  const auto at = std::lower_bound(
      list.begin(), list.end(), item.serial,
      [](const CellItem& c, unsigned long long serial) { return c.serial < serial; });
  list.insert(at, item);
}

void ColliderRegistry::UpdateItem(std::vector<CellItem>& list, const CellItem& item) {
  const auto at = std::lower_bound(
      list.begin(), list.end(), item.serial,
      [](const CellItem& c, unsigned long long serial) { return c.serial < serial; });
  if (at != list.end() && at->serial == item.serial) *at = item;
}

void ColliderRegistry::EraseItem(std::vector<CellItem>& list, unsigned long long serial) {
  const auto at =
      std::lower_bound(list.begin(), list.end(), serial,
                       [](const CellItem& c, unsigned long long s) { return c.serial < s; });
  if (at != list.end() && at->serial == serial) list.erase(at);
}

void ColliderRegistry::MarkPending(std::size_t i) {
  if (layerBits_[i] == 0 || pending_[i]) return;  // no query sees it, or queued already
  // Set before the list is rebuilt below, so that the rebuild includes this entry too and can
  // return without pushing it.
  pending_[i] = 1;
  const int layer = layers_[i];
  auto& list = pendingByLayer_[std::size_t(layer)];
  // With 100 colliders the queue is rebuilt once it holds 164 serials, which bounds its growth.
  if (list.size() >= colliders_.size() + 64) {
    // Serials of entries that went away or changed layers pile up on a layer no query
    // looks at: list again only those that are still queued there.
    list.clear();
    for (std::size_t j = 0; j < colliders_.size(); ++j)
      if (pending_[j] && layers_[j] == layer) list.push_back(serials_[j]);
    return;
  }
  list.push_back(serials_[i]);
}

// Places the queued entries of the masked layers; other layers stay queued and cost nothing. A
// serial left in an old layer's queue may be placed from here as well, which works because Place
// reads the entry's current layer bit.
void ColliderRegistry::SyncLayers(LayerMask mask) {
  for (int layer = 0; layer < 32; ++layer) {
    if ((mask & LayerBit(layer)) == 0) continue;
    auto& list = pendingByLayer_[std::size_t(layer)];
    for (const unsigned long long serial : list) {
      const auto at = std::lower_bound(serials_.begin(), serials_.end(), serial);
      const std::size_t i = std::size_t(at - serials_.begin());
      if (i == serials_.size() || *at != serial || !pending_[i]) continue;  // gone, or done
      pending_[i] = 0;
      Place(i);
    }
    list.clear();
  }
}

// Puts the entry's current bounds into the lists. Bounds of 0.3 to 0.9 in x take columns 64 and 65
// with the margin; after a move to 1.0 to 1.6 they still fit, so the items are only overwritten.
void ColliderRegistry::Place(std::size_t i) {
  const Vec3 lo = boundsMin(i), hi = boundsMax_[i];
  CellBox& box = cells_[i];
  const CellItem item{serials_[i], layerBits_[i], lo, hi};
  const bool finite = Finite(lo) && Finite(hi);
  if (finite && box.placed() && !box.wide && ColumnOf(lo.x) >= box.c0 && ColumnOf(hi.x) <= box.c1) {
    // Still inside the columns it sits in: only its bounds there change.
    for (int c = box.c0; c <= box.c1; ++c) UpdateItem(columns_[std::size_t(c)], item);
    return;
  }
  Unplace(i);
  CellBox placed;
  if (finite) {
    placed.c0 = ColumnOf(lo.x - kMargin);
    placed.c1 = ColumnOf(hi.x + kMargin);
  }
  // A span of up to 8 columns is stored per column; 9 or more, or bounds that are not finite, go
  // to the wide list, which every column query also reads.
  if (!finite || placed.c1 - placed.c0 >= kMaxEntryColumns) {
    box = CellBox{};
    box.wide = true;
    InsertItem(wide_, item);
    return;
  }
  box = placed;
  for (int c = box.c0; c <= box.c1; ++c) InsertItem(columns_[std::size_t(c)], item);
}

// Uses the stored columns, not the current bounds, because the object may have moved since it was
// placed.
void ColliderRegistry::Unplace(std::size_t i) {
  CellBox& box = cells_[i];
  if (!box.placed()) return;
  const unsigned long long serial = serials_[i];
  if (box.wide) {
    EraseItem(wide_, serial);
  } else {
    for (int c = box.c0; c <= box.c1; ++c) EraseItem(columns_[std::size_t(c)], serial);
  }
  box = CellBox{};
}

// Returns the indices of entries on the masked layers whose bounds overlap or touch the box, or
// null when the box is not finite or spans more than 6 columns and the caller must walk all
// entries. The result is a shared member: the next query overwrites it, and adding or removing a
// collider makes its indices stale.
const std::vector<std::size_t>* ColliderRegistry::Candidates(const Vec3& lo, const Vec3& hi,
                                                             LayerMask mask) {
  candidates_.clear();
  scratch_.clear();
  if (!Finite(lo) || !Finite(hi)) return nullptr;
  const int c0 = ColumnOf(lo.x), c1 = ColumnOf(hi.x);
  if (c1 - c0 >= kMaxQueryColumns) return nullptr;
  // Must come before the lists are read, or moved and new colliders would be missed.
  SyncLayers(mask);
  int lists = 0;  // lists that gave something
  auto take = [&](const std::vector<CellItem>& list) {
    const std::size_t before = scratch_.size();
    for (const CellItem& item : list)
      if ((item.bit & mask) && item.lo.x <= hi.x && lo.x <= item.hi.x && item.lo.z <= hi.z &&
          lo.z <= item.hi.z && item.lo.y <= hi.y && lo.y <= item.hi.y)
        scratch_.push_back(item.serial);
    if (scratch_.size() != before) ++lists;
  };
  for (int c = c0; c <= c1; ++c) take(columns_[std::size_t(c)]);
  take(wide_);
  // One list is already sorted and free of duplicates. With several, an entry spanning columns 64
  // and 65 can turn up twice, so sorting is needed.
  return FinishQuery(lists <= 1);
}

const std::vector<std::size_t>* ColliderRegistry::FinishQuery(bool inOrder) {
  if (!inOrder) {
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
  }
  auto from = serials_.begin();
  for (const unsigned long long serial : scratch_) {
    // Both sequences ascend, so each search starts where the last one ended.
    from = std::lower_bound(from, serials_.end(), serial);
    if (from != serials_.end() && *from == serial)
      candidates_.push_back(std::size_t(from - serials_.begin()));
  }
  return &candidates_;
}

}  // namespace engine
