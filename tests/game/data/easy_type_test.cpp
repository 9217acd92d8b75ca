/*
 * Checks the easing curves both directly and through MatchedLerpType, which picks a curve from a
 * LerpType value. Hand-computed values pin the shape of the curves, and a loop over the
 * enumeration pins their ends. The elastic curves are then probed at and beside the points where
 * their formulas divide by zero. The last two tests compare the dispatch with direct calls and try
 * values that name no curve.
 */
#include "game/data/easy_type.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Brisvane {
namespace {

struct EaseCase {
  LerpType type;
  float t;
  float expected;
};

std::string Describe(const EaseCase& c) {
  return ToString(c.type) + "(" + std::to_string(c.t) + ")";
}

// Values worked out by hand from each curve's formula: ends, both sides of the 0.5 branch
// point of the in-out curves, the branch point itself, and values outside [0, 1].
TEST(EasyTypeTest, CurvesGiveTheirFormulaValues) {
  // Inputs are not clamped to [0, 1]: EaseInQuad squares -1 to 1, EaseOutQuad at 1.2 gives 1 - 0.2
  // * 0.2 = 0.96, and EaseOutQuint at 2 gives 1 - (-1)^5 = 2.
  const std::vector<EaseCase> cases = {
      {LerpType::Liner, 0.3f, 0.3f},
      {LerpType::Liner, 2.f, 2.f},
      {LerpType::EaseInQuad, 0.5f, 0.25f},
      {LerpType::EaseInQuad, -1.f, 1.f},
      {LerpType::EaseOutQuad, 0.5f, 0.75f},
      {LerpType::EaseOutQuad, 1.2f, 0.96f},
      {LerpType::EaseInOutQuad, 0.25f, 0.125f},
      {LerpType::EaseInOutQuad, 0.5f, 0.5f},
      {LerpType::EaseInOutQuad, 0.75f, 0.875f},
      {LerpType::EaseInCubic, 0.5f, 0.125f},
      {LerpType::EaseOutCubic, 0.5f, 0.875f},
      {LerpType::EaseInOutCubic, 0.25f, 0.0625f},
      {LerpType::EaseInOutCubic, 0.5f, 0.5f},
      {LerpType::EaseInOutCubic, 0.75f, 0.9375f},
      {LerpType::EaseInQuart, 0.5f, 0.0625f},
      {LerpType::EaseOutQuart, 0.5f, 0.9375f},
      {LerpType::EaseInOutQuart, 0.25f, 0.03125f},
      {LerpType::EaseInOutQuart, 0.5f, 0.5f},
      {LerpType::EaseInOutQuart, 0.75f, 0.96875f},
      {LerpType::EaseInQuint, 0.5f, 0.03125f},
      {LerpType::EaseOutQuint, 0.5f, 0.96875f},
      {LerpType::EaseOutQuint, 2.f, 2.f},
      {LerpType::EaseInOutQuint, 0.25f, 0.015625f},
      {LerpType::EaseInOutQuint, 0.5f, 0.5f},
      {LerpType::EaseInOutQuint, 0.75f, 0.984375f},
      // sin(12.5) = -0.0663218973512
      {LerpType::EaseInElastic, 0.5f, 1.0026528835f},    // -0.04 * sin(12.5) + 1
      {LerpType::EaseOutElastic, 0.5f, -0.0026528758f},  // -0.04 * sin(-12.5)
      {LerpType::EaseInOutElastic, 0.25f, -0.0013264379f},
      {LerpType::EaseInOutElastic, 0.75f, 1.0013264418f},
  };
  // The comparison allows a few units in the last place, since the expected decimals and the
  // computed powers and sines round differently.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(EasyType::MatchedLerpType(c.type, c.t), c.expected) << Describe(c);
  }
}

TEST(EasyTypeTest, EveryCurveRunsFromZeroToOne) {
  // Relies on the enumerators running without gaps from 0 and on EaseInOutElastic being the last;
  // a curve added after it would not be visited.
  for (int i = 0; i <= static_cast<int>(LerpType::EaseInOutElastic); ++i) {
    const auto type = static_cast<LerpType>(i);
    // The ends are compared exactly, so an animation that finishes at t = 1 lands on its target
    // with no rounding residue.
    EXPECT_EQ(EasyType::MatchedLerpType(type, 0.f), 0.f) << ToString(type);
    EXPECT_EQ(EasyType::MatchedLerpType(type, 1.f), 1.f) << ToString(type);
  }
}

// Each elastic formula divides by zero at one point; the curve gives its limit there and
// stays finite right beside it.
TEST(EasyTypeTest, ElasticCurvesGiveTheirLimitsAtTheDivisionPoints) {
  EXPECT_EQ(EasyType::EaseInElastic(0.f), 0.f);
  EXPECT_EQ(EasyType::EaseOutElastic(1.f), 1.f);
  EXPECT_EQ(EasyType::EaseInOutElastic(0.5f), 0.5f);
  // Floats just below 1 are about 6e-8 apart, so a step of 1e-6 survives rounding and really tests
  // a neighbour of the special point. An infinity or NaN there would mean the division is not
  // under control near it.
  EXPECT_TRUE(std::isfinite(EasyType::EaseInElastic(1e-6f)));
  EXPECT_TRUE(std::isfinite(EasyType::EaseOutElastic(1.f - 1e-6f)));
  EXPECT_TRUE(std::isfinite(EasyType::EaseInOutElastic(0.5f + 1e-6f)));
  EXPECT_TRUE(std::isfinite(EasyType::EaseInOutElastic(0.5f - 1e-6f)));
}

TEST(EasyTypeTest, MatchedLerpTypeCallsTheCurveOfTheSameName) {
  using Fn = float (*)(float);
  const std::vector<std::pair<LerpType, Fn>> table = {
      {LerpType::Liner, &EasyType::Liner},
      {LerpType::EaseInQuad, &EasyType::EaseInQuad},
      {LerpType::EaseOutQuad, &EasyType::EaseOutQuad},
      {LerpType::EaseInOutQuad, &EasyType::EaseInOutQuad},
      {LerpType::EaseInCubic, &EasyType::EaseInCubic},
      {LerpType::EaseOutCubic, &EasyType::EaseOutCubic},
      {LerpType::EaseInOutCubic, &EasyType::EaseInOutCubic},
      {LerpType::EaseInQuart, &EasyType::EaseInQuart},
      {LerpType::EaseOutQuart, &EasyType::EaseOutQuart},
      {LerpType::EaseInOutQuart, &EasyType::EaseInOutQuart},
      {LerpType::EaseInQuint, &EasyType::EaseInQuint},
      {LerpType::EaseOutQuint, &EasyType::EaseOutQuint},
      {LerpType::EaseInOutQuint, &EasyType::EaseInOutQuint},
      {LerpType::EaseInElastic, &EasyType::EaseInElastic},
      {LerpType::EaseOutElastic, &EasyType::EaseOutElastic},
      {LerpType::EaseInOutElastic, &EasyType::EaseInOutElastic},
  };
  // At 0 and 1 all curves agree, so a wrong dispatch would go unseen there. These two values lie
  // inside the range, one on each side of the in-out branch point.
  for (const float t : {0.3f, 0.7f}) {
    for (const auto& [type, fn] : table) {
      EXPECT_EQ(EasyType::MatchedLerpType(type, t), fn(t)) << ToString(type) << " at " << t;
    }
  }
}

TEST(EasyTypeTest, MatchedLerpTypeOutsideTheEnumerationReturnsT) {
  // 16 is one past the last curve and -1 is just before the first.
  for (const int value : {16, -1, 1000}) {
    EXPECT_EQ(EasyType::MatchedLerpType(static_cast<LerpType>(value), 0.3f), 0.3f) << value;
  }
}

}  // namespace
}  // namespace Brisvane
