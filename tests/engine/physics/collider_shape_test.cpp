// World shapes against slow independent references: sphere casts and ray casts against a
// root search on the distance to the shape, box overlap against alternating projections.
#include "engine/physics/collider_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using engine::ColliderShape;
using engine::Quat;
using engine::Vec3;

struct Sampler {
  std::mt19937 rng{20240611u};
  float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  Vec3 Point(float extent) {
    return {Range(-extent, extent), Range(-extent, extent), Range(-extent, extent)};
  }
  Vec3 Unit() {
    for (;;) {
      const Vec3 v = Point(1.f);
      const float l = glm::length(v);
      if (l > 0.1f && l <= 1.f) return v / l;
    }
  }
  Quat Rotation() { return glm::angleAxis(Range(0.f, 6.2831853f), Unit()); }
  ColliderShape Shape() {
    if (Range(0.f, 1.f) < 0.3f) return ColliderShape::Sphere(Point(2.f), Range(0.2f, 1.5f));
    return ColliderShape::Box(Point(2.f), Rotation(),
                              {Range(0.05f, 1.5f), Range(0.05f, 1.5f), Range(0.05f, 1.5f)});
  }
};

float DistanceTo(const ColliderShape& s, const Vec3& p) {
  return glm::length(p - s.ClosestPoint(p));
}

// The first t in [0, maxT] at which the distance from origin + t dir to the shape drops to
// r, or -1. The distance along a line to a convex shape is convex in t, so a golden-section
// search finds its minimum and a bisection before it the first crossing.
double ReferenceCast(const ColliderShape& s, const Vec3& o, const Vec3& d, float r, float maxT,
                     float* minGap) {
  auto f = [&](double t) { return double(DistanceTo(s, o + d * float(t))) - r; };
  double lo = 0, hi = maxT;
  const double g = 0.5 * (std::sqrt(5.0) - 1.0);
  for (int i = 0; i < 200; ++i) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (f(a) <= f(b))
      hi = b;
    else
      lo = a;
  }
  const double tMin = 0.5 * (lo + hi);
  *minGap = float(std::min(f(tMin), f(0.0)));
  if (f(0.0) <= 0) return 0.0;
  if (f(tMin) > 0) return -1.0;
  lo = 0, hi = tMin;
  for (int i = 0; i < 100; ++i) {
    const double m = 0.5 * (lo + hi);
    (f(m) <= 0 ? hi : lo) = m;
  }
  return hi;
}

TEST(ColliderShapeTest, SweptSphereAndRayAgreeWithDistanceRootSearch) {
  Sampler s;
  int hits = 0, misses = 0, cornerHits = 0;
  for (int n = 0; n < 3000; ++n) {
    const ColliderShape shape = s.Shape();
    const Vec3 origin = s.Point(6.f);
    // Aim roughly at the shape so that most cases come close to it.
    const Vec3 dir = glm::normalize(shape.center + s.Point(2.5f) - origin);
    const float r = n % 4 == 0 ? 0.f : s.Range(0.05f, 1.f);
    const float maxT = s.Range(2.f, 12.f);
    float minGap;
    const double expected = ReferenceCast(shape, origin, dir, r, maxT, &minGap);
    float t = -1.f;
    Vec3 point, normal;
    const bool hit = shape.SphereCast(origin, r, dir, maxT, t, point, normal);
    if (std::abs(minGap) < 2e-3f) continue;  // grazing: either answer is within rounding
    if (expected > 0 && maxT - expected < 2e-3) continue;
    ASSERT_EQ(hit, expected >= 0) << "case " << n << " expected " << expected << " r " << r;
    if (!hit) {
      ++misses;
      continue;
    }
    ++hits;
    EXPECT_NEAR(t, expected, 2e-3) << "case " << n << " r " << r;
    // The contact point lies on the shape, r from the sphere's centre at contact.
    EXPECT_LT(DistanceTo(shape, point), 1e-3f) << "case " << n;
    if (t > 0.f) {
      const Vec3 centre = origin + dir * t;
      EXPECT_NEAR(glm::length(centre - point), r, 2e-3f) << "case " << n;
      EXPECT_NEAR(glm::length(normal), 1.f, 1e-4f);
      EXPECT_LT(glm::dot(normal, dir), 1e-3f) << "the normal faces the caster, case " << n;
      if (shape.kind == ColliderShape::Kind::Box && r > 0.f) {
        // Count contacts on an edge or corner of the box: the rounded part of the sweep.
        const Vec3 local = glm::transpose(shape.axes) * (point - shape.center);
        int onBoundary = 0;
        for (int i = 0; i < 3; ++i)
          if (std::abs(std::abs(local[i]) - shape.halfExtents[i]) < 1e-4f) ++onBoundary;
        if (onBoundary >= 2) ++cornerHits;
      }
    }
  }
  // The sample must have exercised every path, or the agreement above says little.
  EXPECT_GT(hits, 500);
  EXPECT_GT(misses, 300);
  EXPECT_GT(cornerHits, 50);
}

// Distance between two shapes by alternating projections: an upper bound that converges
// to the true distance for convex shapes.
float ProjectedDistance(const ColliderShape& a, const ColliderShape& b) {
  Vec3 p = a.center;
  Vec3 q = b.ClosestPoint(p);
  for (int i = 0; i < 2000; ++i) {
    p = a.ClosestPoint(q);
    q = b.ClosestPoint(p);
  }
  return glm::length(p - q);
}

TEST(ColliderShapeTest, OverlapAgreesWithAlternatingProjections) {
  Sampler s;
  int overlapping = 0, apart = 0, boxPairsApartByBounds = 0;
  for (int n = 0; n < 2000; ++n) {
    const ColliderShape a = s.Shape();
    const ColliderShape b = s.Shape();
    const float dist = ProjectedDistance(a, b);
    if (dist > 1e-5f && dist < 1e-2f) continue;  // too close to call for the reference
    const bool expected = dist <= 1e-5f;
    ASSERT_EQ(a.Overlaps(b), expected) << "case " << n << " distance " << dist;
    ASSERT_EQ(b.Overlaps(a), expected) << "case " << n << " swapped";
    (expected ? overlapping : apart) += 1;
    const bool boundsMeet = glm::all(glm::lessThanEqual(a.boundsMin, b.boundsMax)) &&
                            glm::all(glm::lessThanEqual(b.boundsMin, a.boundsMax));
    if (!expected && boundsMeet && a.kind == ColliderShape::Kind::Box &&
        b.kind == ColliderShape::Kind::Box)
      ++boxPairsApartByBounds;
  }
  EXPECT_GT(overlapping, 300);
  EXPECT_GT(apart, 300);
  EXPECT_GT(boxPairsApartByBounds, 50) << "few boxes apart whose axis-aligned bounds meet";
}

TEST(ColliderShapeTest, BoxesSeparatedOnlyByAnEdgeAxis) {
  // Two boxes turned so their edges cross: neither face set separates them, only the
  // cross product of an edge of each does.
  const Quat aTurn = glm::angleAxis(glm::radians(45.f), Vec3(0, 0, 1));
  const Quat bTurn = glm::angleAxis(glm::radians(45.f), Vec3(1, 0, 0));
  const ColliderShape a = ColliderShape::Box(Vec3(0.f), aTurn, Vec3(1.f));
  // a's top edge runs along z at y = sqrt(2); b's bottom edge runs along x at y = c - sqrt(2).
  const float edgeGap = 2.f * std::sqrt(2.f);
  const ColliderShape apart = ColliderShape::Box(Vec3(0, edgeGap + 0.01f, 0), bTurn, Vec3(1.f));
  const ColliderShape meeting = ColliderShape::Box(Vec3(0, edgeGap - 0.01f, 0), bTurn, Vec3(1.f));
  EXPECT_FALSE(a.Overlaps(apart));
  EXPECT_TRUE(a.Overlaps(meeting));
}

}  // namespace
