#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Below this a direction component counts as parallel to a slab.
constexpr float kParallel = 1e-12f;
// Added to the rotation terms of the box-box test so that near-parallel edges, whose
// cross product is almost zero, never produce a false separating axis.
constexpr float kAxisSlack = 1e-6f;

// Entry of a ray into an axis-aligned box centred on the origin, within [0, maxT].
// `axis` is the slab it entered through, or -1 when the origin is inside.
bool SlabEntry(const Vec3& p, const Vec3& d, const Vec3& half, float maxT, float& tEnter,
               int& axis) {
  float tmin = 0.f, tmax = maxT;
  axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kParallel) {
      if (std::abs(p[i]) > half[i]) return false;
      continue;
    }
    const float inv = 1.f / d[i];
    float t1 = (-half[i] - p[i]) * inv;
    float t2 = (half[i] - p[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  tEnter = tmin;
  return true;
}

// First time >= 0 at which the ray p + t d (d unit) meets a ball; false when it never does.
bool RayBall(const Vec3& p, const Vec3& d, const Vec3& c, float r, float& t) {
  const Vec3 m = p - c;
  const float b = glm::dot(m, d);
  const float c2 = glm::dot(m, m) - r * r;
  if (c2 <= 0.f) {
    t = 0.f;
    return true;
  }
  if (b > 0.f) return false;
  // The squared distance from the centre to the line, taken directly: less cancellation
  // than b*b - c2 when the origin is far away.
  const Vec3 perp = m - b * d;
  const float disc = r * r - glm::dot(perp, perp);
  if (disc < 0.f) return false;
  t = std::max(0.f, -b - std::sqrt(disc));
  return true;
}

// First time >= 0 at which the ray meets the side of a cylinder of radius r around the box
// edge that runs along `axis` at (aj, al) on the two other axes, for |x_axis| <= len.
bool RayEdgeCylinder(const Vec3& p, const Vec3& d, int axis, float aj, float al, float len, float r,
                     float& t) {
  const int j = (axis + 1) % 3, l = (axis + 2) % 3;
  const float mx = p[j] - aj, my = p[l] - al;
  const float dx = d[j], dy = d[l];
  const float a = dx * dx + dy * dy;
  if (a < kParallel) return false;  // along the edge: it enters through a corner ball
  const float b = mx * dx + my * dy;
  const float c = mx * mx + my * my - r * r;
  if (c > 0.f && b > 0.f) return false;
  const float disc = b * b - a * c;
  if (disc < 0.f) return false;
  const float hit = (-b - std::sqrt(disc)) / a;
  if (hit < 0.f) return false;
  if (std::abs(p[axis] + hit * d[axis]) > len) return false;
  t = hit;
  return true;
}

}  // namespace

ColliderShape ColliderShape::Sphere(const Vec3& center, float radius) {
  ColliderShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = std::abs(radius);
  s.boundsMin = center - Vec3(s.radius);
  s.boundsMax = center + Vec3(s.radius);
  return s;
}

ColliderShape ColliderShape::Box(const Vec3& center, const Quat& rotation,
                                 const Vec3& halfExtents) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.axes = glm::mat3_cast(glm::normalize(rotation));
  s.halfExtents = glm::abs(halfExtents);
  Vec3 reach{0.f};
  for (int i = 0; i < 3; ++i) reach += glm::abs(s.axes[i]) * s.halfExtents[i];
  s.boundsMin = center - reach;
  s.boundsMax = center + reach;
  return s;
}

Vec3 ColliderShape::ClosestPoint(const Vec3& p) const {
  if (kind == Kind::Sphere) {
    const Vec3 m = p - center;
    const float d2 = glm::dot(m, m);
    if (d2 <= radius * radius) return p;
    return center + m * (radius / std::sqrt(d2));
  }
  const Vec3 local = glm::transpose(axes) * (p - center);
  return center + axes * glm::clamp(local, -halfExtents, halfExtents);
}

bool ColliderShape::OverlapsSphere(const Vec3& c, float r) const {
  if (kind == Kind::Sphere) {
    const Vec3 m = c - center;
    const float reach = radius + r;
    return glm::dot(m, m) <= reach * reach;
  }
  const Vec3 m = c - ClosestPoint(c);
  return glm::dot(m, m) <= r * r;
}

bool ColliderShape::Overlaps(const ColliderShape& o) const {
  if (o.kind == Kind::Sphere) return OverlapsSphere(o.center, o.radius);
  if (kind == Kind::Sphere) return o.OverlapsSphere(center, radius);

  // Two oriented boxes: look for a separating axis among the 15 candidates.
  const Vec3& ea = halfExtents;
  const Vec3& eb = o.halfExtents;
  float R[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(axes[i], o.axes[j]);
      absR[i][j] = std::abs(R[i][j]) + kAxisSlack;
    }
  const Vec3 t = glm::transpose(axes) * (o.center - center);  // in this box's frame

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float tl = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::abs(tl) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::abs(tl) > ra + rb) return false;
    }
  }
  return true;
}

bool ColliderShape::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
                            Vec3& point, Vec3& normal) const {
  if (kind == Kind::Sphere) {
    float t;
    if (!RayBall(origin, dir, center, radius, t) || t > maxDistance) return false;
    distance = t;
    point = origin + dir * t;
    const Vec3 n = point - center;
    const float len = glm::length(n);
    normal = (t > 0.f && len > 0.f) ? n / len : -dir;
    return true;
  }
  const glm::mat3 toLocal = glm::transpose(axes);
  const Vec3 p = toLocal * (origin - center);
  const Vec3 d = toLocal * dir;
  float t;
  int axis;
  if (!SlabEntry(p, d, halfExtents, maxDistance, t, axis)) return false;
  distance = t;
  point = origin + dir * t;
  if (axis < 0) {
    normal = -dir;  // started inside
  } else {
    Vec3 n{0.f};
    n[axis] = d[axis] > 0.f ? -1.f : 1.f;
    normal = axes * n;
  }
  return true;
}

bool ColliderShape::SphereCast(const Vec3& origin, float r, const Vec3& dir, float maxDistance,
                               float& distance, Vec3& point, Vec3& normal) const {
  if (r <= 0.f) return Raycast(origin, dir, maxDistance, distance, point, normal);

  if (kind == Kind::Sphere) {
    const Vec3 m = origin - center;
    const float reach = radius + r;
    const float d2 = glm::dot(m, m);
    if (d2 <= reach * reach) {  // overlapping at the start
      distance = 0.f;
      const float len = std::sqrt(d2);
      if (len <= radius) {
        point = origin;
        normal = -dir;
      } else {
        normal = m / len;
        point = center + normal * radius;
      }
      return true;
    }
    float t;
    if (!RayBall(origin, dir, center, reach, t) || t > maxDistance) return false;
    distance = t;
    normal = glm::normalize(origin + dir * t - center);
    point = center + normal * radius;
    return true;
  }

  const glm::mat3 toLocal = glm::transpose(axes);
  const Vec3 p = toLocal * (origin - center);
  const Vec3 d = toLocal * dir;
  const Vec3& e = halfExtents;

  // Overlapping at the start.
  {
    const Vec3 q = glm::clamp(p, -e, e);
    const Vec3 gap = p - q;
    const float g2 = glm::dot(gap, gap);
    if (g2 <= r * r) {
      distance = 0.f;
      if (g2 > 0.f) {
        point = center + axes * q;
        normal = axes * (gap / std::sqrt(g2));
      } else {
        point = origin;
        normal = -dir;
      }
      return true;
    }
  }

  // The swept sphere touches the box when its centre enters the box rounded by r: the
  // union of the three boxes grown by r along one axis, 12 edge cylinders and 8 corner
  // balls. First try the box grown by r on every axis: an entry through the flat part of
  // a face is the answer; otherwise the centre came in near an edge or corner.
  float t;
  int axis;
  if (!SlabEntry(p, d, e + Vec3(r), maxDistance, t, axis)) return false;
  bool onFace = axis >= 0;
  if (onFace) {
    const Vec3 c = p + d * t;
    for (int j = 0; j < 3; ++j)
      if (j != axis && std::abs(c[j]) > e[j]) onFace = false;
  }
  if (!onFace) {
    // A centre that did not come in through a flat face part reaches one only through
    // an edge cylinder, so the cylinders and balls alone give the first contact.
    float best = kInf;
    for (int k = 0; k < 3; ++k) {
      const int j = (k + 1) % 3, l = (k + 2) % 3;
      for (float sj : {-1.f, 1.f})
        for (float sl : {-1.f, 1.f}) {
          float tk;
          if (RayEdgeCylinder(p, d, k, sj * e[j], sl * e[l], e[k], r, tk))
            best = std::min(best, tk);
        }
    }
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 v((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y, (corner & 4) ? e.z : -e.z);
      float tk;
      if (RayBall(p, d, v, r, tk)) best = std::min(best, tk);
    }
    if (!(best <= maxDistance)) return false;
    t = best;
  }

  distance = t;
  const Vec3 c = p + d * t;
  const Vec3 q = glm::clamp(c, -e, e);
  const Vec3 gap = c - q;
  const float len = glm::length(gap);
  point = center + axes * q;
  normal = len > 0.f ? axes * (gap / len) : -dir;
  return true;
}

}  // namespace engine
