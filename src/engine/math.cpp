/*
 * Converts rotations to and from Euler angles, builds look rotations, and blends or steps vectors,
 * rotations and colours. QuatFromEuler and EulerFromQuat rely on the same turn order, so changing
 * one means changing the other. The blends clamp t to [0, 1] and do not extrapolate. The functions
 * keep no state, and near-zero lengths take a fallback instead of being divided by.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>

#include "engine/portable_math.h"

namespace engine {

Quat QuatFromEuler(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = AngleAxis(r.x, vec3::Right());
  const Quat qy = AngleAxis(r.y, vec3::Up());
  const Quat qz = AngleAxis(r.z, vec3::Forward());
  // The rightmost factor turns a vector first, hence z, x, y.
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  // fmod keeps the sign, so -30 stays -30 and becomes 330 below. A tiny negative angle plus 360
  // can round to exactly 360, which the last check turns into 0.
  float w = std::fmod(deg, 360.f);
  if (w < 0.f) w += 360.f;
  if (w >= 360.f) w -= 360.f;
  return w;
}

Vec3 EulerFromQuat(const Quat& q) {
  // Decompose R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  const float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = Asin(std::clamp(sx, -1.f, 1.f));
    y = Atan2(m[2][0], m[2][2]);
    z = Atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, y and z turn about the same axis and only their combination is
    // known. It all goes into y: (90, 30, 10) reads back as (90, 20, 0).
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = Atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat QuatLookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return QuatIdentity();
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes, so +z stands in for up, and plain
  // right is used if forward lies along z too.
  if (glm::length(r) < 1e-6f) r = glm::cross(vec3::Forward(), f);
  if (glm::length(r) < 1e-6f) r = vec3::Right();
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat QuatSlerp(const Quat& a, const Quat& b, float t) {
  // glm::slerp's steps, on the portable functions: the short way round, and a plain
  // blend where the two are too close for the sine to divide by.
  t = std::clamp(t, 0.f, 1.f);
  Quat end = b;
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0.f) {
    // q and -q are the same rotation; negating turns a dot of -0.5 into 0.5, an angle of 60
    // degrees instead of 120.
    end = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 1.f - glm::epsilon<float>()) {
    return glm::normalize(Quat(glm::mix(a.w, end.w, t), glm::mix(a.x, end.x, t),
                               glm::mix(a.y, end.y, t), glm::mix(a.z, end.z, t)));
  }
  const float angle = Acos(cosTheta);
  return glm::normalize((Sin((1.f - t) * angle) * a + Sin(t * angle) * end) / Sin(angle));
}

Vec3 Vec3Lerp(const Vec3& a, const Vec3& b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return a + (b - a) * t;
}

Vec3 Vec3Slerp(const Vec3& a, const Vec3& b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return Vec3Lerp(a, b, t);
  const Vec3 na = a / la, nb = b / lb;
  float dot = std::clamp(glm::dot(na, nb), -1.f, 1.f);
  const float theta = Acos(dot) * t;
  // The part of nb at right angles to na spans the turning plane. Direction and length blend
  // separately: (2,0,0) to (0,4,0) at t = 0.5 points 45 degrees between them with length 3.
  Vec3 rel = nb - na * dot;
  const float rl = glm::length(rel);
  Vec3 dir;
  if (rl < 1e-6f) {
    dir = na;  // parallel or opposite: fall back to the start direction
  } else {
    rel /= rl;
    dir = na * Cos(theta) + rel * Sin(theta);
  }
  return dir * (la + (lb - la) * t);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  // Returning the target itself avoids overshoot and rounding drift. A negative maxDelta moves
  // away from the target.
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Color ColorLerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace engine
