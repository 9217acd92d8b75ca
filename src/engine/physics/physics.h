#pragma once
// Physics queries against the colliders that are enabled on active objects. A layer mask
// selects the layers seen (bit LayerBit(layer) of the collider's object layer); objects
// on layers outside 0..31 are seen by no query.
//
// Edge convention: touching counts. A collider whose surface is exactly `radius` away
// overlaps, a cast that grazes a collider hits it, and a hit at exactly `maxDistance` is a
// hit. A cast that starts inside a collider (a sphere cast: overlapping it) hits that
// collider at distance 0; the hit point is then the origin when it lies inside the
// collider, else the collider's point nearest the origin, and the normal faces back
// along the cast.
//
// Results are deterministic: the nearest hit wins and equal distances go to the collider
// created first; overlap results come in creation order (when a buffer is too small it
// keeps the first ones in that order). Directions need not be unit length (a zero one
// finds nothing); distances are measured in world units along the normalised direction.
// A negative radius or distance, a non-finite value or a zero rotation finds nothing, as
// does any query while no engine exists. Queries allocate nothing (the vector overloads
// only grow a vector that is too small).
#include <limits>
#include <vector>

#include "engine/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider along the ray within maxDistance. On a miss `hit` is reset.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kAllLayers);

  // The first collider that a sphere of `radius` moving from `origin` along `direction`
  // touches within maxDistance; `hit.distance` is how far the centre travelled until
  // first contact and `hit.point` the contact point on the collider. On a miss `hit` is
  // reset. A radius of 0 is a ray cast.
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, LayerMask mask = kAllLayers);

  // Colliders that overlap the sphere: writes up to `capacity` of them and returns how
  // many it wrote.
  static int OverlapSphere(const Vec3& center, float radius, LayerMask mask, Collider** results,
                           int capacity);
  // The same into a vector, cleared first; returns its size.
  static int OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                           std::vector<Collider*>& results);
  static bool CheckSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers);

  // Colliders that overlap the box of `halfExtents` around `center`, turned by
  // `orientation`.
  static int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                        LayerMask mask, Collider** results, int capacity);
  static int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                        LayerMask mask, std::vector<Collider*>& results);
  static bool CheckBox(const Vec3& center, const Vec3& halfExtents,
                       const Quat& orientation = QuatIdentity(), LayerMask mask = kAllLayers);
};

}  // namespace engine
