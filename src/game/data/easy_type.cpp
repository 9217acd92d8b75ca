/*
 * Computes the easing curves, chosen by enumerator or called directly. The functions keep no
 * state. The In curves are plain powers of t, the Out curves use the distance u = t - 1 from the
 * end, and the InOut curves join two halves that meet at 0.5.
 */
#include "game/data/easy_type.h"

#include <cmath>

#include "engine/portable_math.h"

namespace Brisvane {

float EasyType::MatchedLerpType(LerpType lerpType, float t) {
  switch (lerpType) {
    case LerpType::Liner:
      return Liner(t);
    case LerpType::EaseInQuad:
      return EaseInQuad(t);
    case LerpType::EaseOutQuad:
      return EaseOutQuad(t);
    case LerpType::EaseInOutQuad:
      return EaseInOutQuad(t);
    case LerpType::EaseInCubic:
      return EaseInCubic(t);
    case LerpType::EaseOutCubic:
      return EaseOutCubic(t);
    case LerpType::EaseInOutCubic:
      return EaseInOutCubic(t);
    case LerpType::EaseInQuart:
      return EaseInQuart(t);
    case LerpType::EaseOutQuart:
      return EaseOutQuart(t);
    case LerpType::EaseInOutQuart:
      return EaseInOutQuart(t);
    case LerpType::EaseInQuint:
      return EaseInQuint(t);
    case LerpType::EaseOutQuint:
      return EaseOutQuint(t);
    case LerpType::EaseInOutQuint:
      return EaseInOutQuint(t);
    case LerpType::EaseInElastic:
      return EaseInElastic(t);
    case LerpType::EaseOutElastic:
      return EaseOutElastic(t);
    case LerpType::EaseInOutElastic:
      return EaseInOutElastic(t);
  }
  // Only a number cast to LerpType from outside its enumerators gets here. With no default label,
  // compilers can warn when a new enumerator lacks a case.
  return t;
}

float EasyType::Liner(float t) { return t; }

float EasyType::EaseInQuad(float t) { return t * t; }

float EasyType::EaseOutQuad(float t) { return t * (2.f - t); }

float EasyType::EaseInOutQuad(float t) {
  // Both halves give 0.5 at t = 0.5; t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
  return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
}

float EasyType::EaseInCubic(float t) { return t * t * t; }

float EasyType::EaseOutCubic(float t) {
  const float u = t - 1.f;
  return u * u * u + 1.f;
}

float EasyType::EaseInOutCubic(float t) {
  return t < 0.5f ? 4.f * t * t * t : (t - 1.f) * (2.f * t - 2.f) * (2.f * t - 2.f) + 1.f;
}

float EasyType::EaseInQuart(float t) { return t * t * t * t; }

float EasyType::EaseOutQuart(float t) {
  const float u = t - 1.f;
  // The even power loses the sign of u, so it is subtracted from 1; the odd powers of the cubic
  // and quintic curves stay negative and are added.
  return 1.f - u * u * u * u;
}

float EasyType::EaseInOutQuart(float t) {
  if (t < 0.5f) return 8.f * t * t * t * t;
  const float u = t - 1.f;
  return 1.f - 8.f * u * u * u * u;
}

float EasyType::EaseInQuint(float t) { return t * t * t * t * t; }

float EasyType::EaseOutQuint(float t) {
  const float u = t - 1.f;
  return 1.f + u * u * u * u * u;
}

float EasyType::EaseInOutQuint(float t) {
  if (t < 0.5f) return 16.f * t * t * t * t * t;
  const float u = t - 1.f;
  return 1.f + 16.f * u * u * u * u * u;
}

float EasyType::EaseInElastic(float t) {
  if (t == 0.f) return 0.f;
  // The amplitude is 0 at t = 1, which makes the result exactly 1. Near t = 0 the product tends to
  // -0.04 * 25 = -1, so the curve starts at 0.
  const float amplitude = 0.04f - 0.04f / t;
  const float angle = 25.f * t;
  return static_cast<float>(
      static_cast<double>(amplitude) * engine::Sin(static_cast<double>(angle)) + 1.0);
}

float EasyType::EaseOutElastic(float t) {
  const float u = t - 1.f;
  if (u == 0.f) return 1.f;
  const float amplitude = 0.04f * t / u;
  const float angle = 25.f * u;
  return static_cast<float>(static_cast<double>(amplitude) *
                            engine::Sin(static_cast<double>(angle)));
}

float EasyType::EaseInOutElastic(float t) {
  // Measured from the middle, so the sign of u picks the half. At u = -0.5 and u = 0.5 the
  // amplitude is 0, giving 0 and 1 at the ends.
  const float u = t - 0.5f;
  if (u == 0.f) return 0.5f;
  const float angle = 50.f * u;
  const double sine = engine::Sin(static_cast<double>(angle));
  if (u < 0.f) {
    const float amplitude = 0.02f + 0.01f / u;
    return static_cast<float>(static_cast<double>(amplitude) * sine);
  }
  const float amplitude = 0.02f - 0.01f / u;
  return static_cast<float>(static_cast<double>(amplitude) * sine + 1.0);
}

}  // namespace Brisvane
