#pragma once
// Easing curves: each maps a progress t (0 at the start, 1 at the end) to an eased
// progress. Values outside [0, 1] go through the same formula, unclamped.
#include "game/data/enums.h"

namespace Brisvane {

class EasyType {
 public:
  // The function named by lerpType applied to t; t itself for Liner and for any value
  // outside the enumeration.
  static float MatchedLerpType(LerpType lerpType, float t);

  static float Liner(float t);
  static float EaseInQuad(float t);
  static float EaseOutQuad(float t);
  static float EaseInOutQuad(float t);
  static float EaseInCubic(float t);
  static float EaseOutCubic(float t);
  static float EaseInOutCubic(float t);
  static float EaseInQuart(float t);
  static float EaseOutQuart(float t);
  static float EaseInOutQuart(float t);
  static float EaseInQuint(float t);
  static float EaseOutQuint(float t);
  static float EaseInOutQuint(float t);
  // The elastic curves compute their amplitude and the sine's argument in single
  // precision and the sine and the rest in double. Where the formula divides by zero
  // (t = 0, t = 1 and t = 0.5 respectively) they return the limit: 0, 1 and 0.5.
  static float EaseInElastic(float t);
  static float EaseOutElastic(float t);
  static float EaseInOutElastic(float t);
};

}  // namespace Brisvane
