/*
 * Answers ray, sphere and box queries against the colliders in the current ColliderRegistry. The
 * public methods lead into one of two walks: Cast, which keeps the nearest hit, or ForEachOverlap,
 * which hands overlapping colliders to a callback that can stop it. Both take candidates from the
 * registry, then filter by layer, by world bounds and last by the exact ColliderShape test, so the
 * costly step runs only on what is left. Overlap inputs are checked before a query shape is built,
 * while Cast checks its own.
 */
#include "engine/physics/physics.h"

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_registry.h"

namespace engine {

namespace {

// Widening of the cheap bounds tests, so that rounding there never drops a contact that
// the exact test would keep.
constexpr float kBoundsSlack = 1e-3f;

// Whether the segment origin + t dir, t in [0, maxT], passes within `grow` of the box.
bool SegmentTouchesBounds(const Vec3& lo, const Vec3& hi, float grow, const Vec3& origin,
                          const Vec3& invDir, const Vec3& dir, float maxT) {
  float tmin = 0.f, tmax = maxT;
  for (int i = 0; i < 3; ++i) {
    const float a = lo[i] - grow, b = hi[i] + grow;
    // invDir holds 0 for a zero component, so the slab times below would mean nothing. Such a ray
    // keeps origin[i] for its whole length, so it is either inside this slab throughout or never.
    if (dir[i] == 0.f) {
      if (origin[i] < a || origin[i] > b) return false;
      continue;
    }
    float t1 = (a - origin[i]) * invDir[i];
    float t2 = (b - origin[i]) * invDir[i];
    if (t1 > t2) std::swap(t1, t2);
    // With a = 2, b = 4, origin 0 and direction 1 the slab covers t from 2 to 4: maxT 3 leaves 2
    // to 3 and passes, maxT 1.5 leaves nothing and fails.
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}

// Boxes that merely touch pass, and so do gaps up to the slack: hi = 1 against a query minimum of
// 1.0005 passes, 1.002 does not. The exact test decides afterwards.
bool BoundsOverlap(const Vec3& lo, const Vec3& hi, const ColliderShape& query) {
  for (int i = 0; i < 3; ++i)
    if (lo[i] > query.boundsMax[i] + kBoundsSlack || query.boundsMin[i] > hi[i] + kBoundsSlack)
      return false;
  return true;
}

bool Cast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
          float maxDistance, LayerMask mask) {
  // Reset ahead of the early returns, so that a miss never leaves an older hit behind.
  hit = RaycastHit{};
  ColliderRegistry* registry = ColliderRegistry::Current();
  // The negated comparisons also refuse NaN. An infinite maxDistance gets through, as it is the
  // default.
  if (!registry || !(radius >= 0.f) || !std::isfinite(radius) || !(maxDistance >= 0.f))
    return false;
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(origin[i])) return false;
  const float len = glm::length(direction);
  if (!(len > 0.f) || !std::isfinite(len)) return false;
  const Vec3 dir = direction / len;
  Vec3 invDir{0.f};
  for (int i = 0; i < 3; ++i) invDir[i] = dir[i] != 0.f ? 1.f / dir[i] : 0.f;

  // The broad phase names the colliders whose bounds meet the box the sweep stays in.
  const Vec3 end = origin + dir * maxDistance;
  const Vec3 grow{radius + kBoundsSlack};
  // With an infinite maxDistance a zero direction component makes `end` NaN on that axis. `origin`
  // comes first because glm::min and glm::max keep their first argument when the comparison fails.
  const std::vector<std::size_t>* candidates =
      registry->Candidates(glm::min(origin, end) - grow, glm::max(origin, end) + grow, mask);

  Collider* best = nullptr;
  float bestDistance = maxDistance;
  Vec3 bestPoint{0.f}, bestNormal{0.f};
  // Without a list, k itself is the index. Indices ascend either way, which gives creation order
  // and so settles ties.
  const std::size_t n = candidates ? candidates->size() : registry->size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = candidates ? (*candidates)[k] : k;
    if ((registry->layerBit(i) & mask) == 0) continue;
    // boundsMin must be called before boundsMax: only it rebuilds stale bounds.
    const Vec3& lo = registry->boundsMin(i);
    // Passing bestDistance rather than maxDistance lets each hit shorten the segment, so colliders
    // beyond it drop out here.
    if (!SegmentTouchesBounds(lo, registry->boundsMax(i), radius + kBoundsSlack, origin, invDir,
                              dir, bestDistance))
      continue;
    Collider* c = registry->collider(i);
    const ColliderShape& shape = c->worldShape();
    float distance;
    Vec3 point, normal;
    if (!shape.SphereCast(origin, radius, dir, bestDistance, distance, point, normal)) continue;
    // The first hit counts even at exactly maxDistance, which bestDistance still equals; later
    // ones must be strictly nearer.
    if (best && !(distance < bestDistance)) continue;  // a tie keeps the earlier collider
    best = c;
    bestDistance = distance;
    bestPoint = point;
    bestNormal = normal;
  }
  if (!best) return false;
  hit.collider = best;
  hit.point = bestPoint;
  hit.normal = bestNormal;
  hit.distance = bestDistance;
  return true;
}

// Calls visit(collider) for each overlapping collider in creation order until it
// returns false.
template <class Visit>
void ForEachOverlap(const ColliderShape& query, LayerMask mask, Visit&& visit) {
  ColliderRegistry* registry = ColliderRegistry::Current();
  if (!registry) return;
  const Vec3 slack{kBoundsSlack};
  const std::vector<std::size_t>* candidates =
      registry->Candidates(query.boundsMin - slack, query.boundsMax + slack, mask);
  const std::size_t n = candidates ? candidates->size() : registry->size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = candidates ? (*candidates)[k] : k;
    if ((registry->layerBit(i) & mask) == 0) continue;
    // Fetched on its own line so that any rebuild is done before boundsMax is read.
    const Vec3& lo = registry->boundsMin(i);
    if (!BoundsOverlap(lo, registry->boundsMax(i), query)) continue;
    Collider* c = registry->collider(i);
    if (!c->worldShape().Overlaps(query)) continue;
    if (!visit(c)) return;
  }
}

// ColliderShape::Sphere takes the absolute radius, so a negative one must be refused here or it
// would act as positive.
bool ValidSphere(const Vec3& center, float radius) {
  return radius >= 0.f && std::isfinite(radius) && std::isfinite(center.x) &&
         std::isfinite(center.y) && std::isfinite(center.z);
}

// ColliderShape::Box normalises the rotation, which a zero quaternion would not survive. Negative
// half extents are accepted, since Box takes their absolute value.
bool ValidBox(const Vec3& center, const Vec3& half, const Quat& q) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(center[i]) || !std::isfinite(half[i])) return false;
  const float n = glm::length(q);
  return n > 0.f && std::isfinite(n);
}

int Collect(const ColliderShape& query, LayerMask mask, Collider** results, int capacity) {
  if (!results || capacity <= 0) return 0;
  int count = 0;
  ForEachOverlap(query, mask, [&](Collider* c) {
    results[count++] = c;
    // Stops the walk once the buffer is full: with capacity 2 the second collider returns false,
    // so a third is never written.
    return count < capacity;
  });
  return count;
}

int Collect(const ColliderShape& query, LayerMask mask, std::vector<Collider*>& results) {
  ForEachOverlap(query, mask, [&](Collider* c) {
    results.push_back(c);
    return true;
  });
  // Counts whatever the vector already held, so callers clear it first.
  return int(results.size());
}

bool Any(const ColliderShape& query, LayerMask mask) {
  bool found = false;
  ForEachOverlap(query, mask, [&](Collider*) {
    found = true;
    // One overlap settles the answer, so the walk ends there.
    return false;
  });
  return found;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
  return Cast(ray.origin, 0.f, ray.direction, hit, maxDistance, mask);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask) {
  return Cast(origin, radius, direction, hit, maxDistance, mask);
}

int Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask, Collider** results,
                           int capacity) {
  if (!ValidSphere(center, radius)) return 0;
  return Collect(ColliderShape::Sphere(center, radius), mask, results, capacity);
}

int Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                           std::vector<Collider*>& results) {
  // Cleared before validation, so invalid input also leaves an empty vector.
  results.clear();
  if (!ValidSphere(center, radius)) return 0;
  return Collect(ColliderShape::Sphere(center, radius), mask, results);
}

bool Physics::CheckSphere(const Vec3& center, float radius, LayerMask mask) {
  return ValidSphere(center, radius) && Any(ColliderShape::Sphere(center, radius), mask);
}

int Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                        LayerMask mask, Collider** results, int capacity) {
  if (!ValidBox(center, halfExtents, orientation)) return 0;
  return Collect(ColliderShape::Box(center, orientation, halfExtents), mask, results, capacity);
}

int Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                        LayerMask mask, std::vector<Collider*>& results) {
  results.clear();
  if (!ValidBox(center, halfExtents, orientation)) return 0;
  return Collect(ColliderShape::Box(center, orientation, halfExtents), mask, results);
}

bool Physics::CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                       LayerMask mask) {
  return ValidBox(center, halfExtents, orientation) &&
         Any(ColliderShape::Box(center, orientation, halfExtents), mask);
}

}  // namespace engine
