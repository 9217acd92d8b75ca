#include "game/effects/feedback_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Brisvane::feedback {
namespace {

// Every curve starts and ends at rest, so an effect that runs out leaves nothing behind;
// and it does move in between, or the effect would show nothing.
struct CurveCase {
  std::string name;
  float seconds;          // where it is at rest again
  float (*value)(float);  // the curve's distance from rest at t
  float least;            // its largest distance must reach this
};

class FeedbackCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(FeedbackCurveTest, StartsAndEndsAtRestAndMovesInBetween) {
  const CurveCase& c = GetParam();
  EXPECT_EQ(c.value(0.f), 0.f);
  EXPECT_EQ(c.value(c.seconds), 0.f);
  EXPECT_EQ(c.value(c.seconds + 5.f), 0.f);
  EXPECT_EQ(c.value(-1.f), 0.f);
  EXPECT_EQ(c.value(std::nanf("")), 0.f);
  float largest = 0.f;
  for (float t = 0.f; t < c.seconds; t += 1.f / 240.f) largest = std::max(largest, c.value(t));
  EXPECT_GE(largest, c.least);
}

float SquashAway(float t) { return std::abs(MergeSquashScale(t).y - 1.f); }
float NudgeAway(float t) { return std::abs(HitNudgeOffset(t)); }
float PunchAway(float t) { return std::abs(HitPunchScale(t) - 1.f); }
float ShakeAway(float t) { return glm::length(ShakeOffset(t)); }
float PulseAway(float t) { return std::abs(CounterPulseScale(t) - 1.f); }

std::string CaseName(const ::testing::TestParamInfo<CurveCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Curves, FeedbackCurveTest,
    ::testing::Values(CurveCase{"MergeSquash", kMergeSquashSeconds, SquashAway, 0.2f},
                      CurveCase{"HitNudge", kHitNudgeSeconds, NudgeAway, kHitNudgeDistance * 0.95f},
                      CurveCase{"HitPunch", kHitPunchSeconds, PunchAway, 0.1f},
                      CurveCase{"Shake", kShakeSeconds, ShakeAway, 0.2f},
                      CurveCase{"CounterPulse", kCounterPulseSeconds, PulseAway, 0.2f}),
    CaseName);

TEST(FeedbackCurvesTest, ShapesHoldTheirPromises) {
  for (float t = 0.f; t < 2.f; t += 1.f / 240.f) {
    // The squash keeps the letter's volume.
    const engine::Vec3 s = MergeSquashScale(t);
    EXPECT_NEAR(s.x * s.y * s.z, 1.f, 1e-4f) << t;
    // The push goes away from the board and never past its distance.
    EXPECT_LE(std::abs(HitNudgeOffset(t)), kHitNudgeDistance + 1e-6f) << t;
    // The shake stays within its distance on each axis and leaves depth alone.
    const engine::Vec3 o = ShakeOffset(t);
    EXPECT_LE(std::abs(o.x), kShakeDistance) << t;
    EXPECT_LE(std::abs(o.y), kShakeDistance) << t;
    EXPECT_EQ(o.z, 0.f) << t;
    // The flash is full at the hit, fades, and is gone at its end.
    const float white = HitFlashAmount(t);
    EXPECT_GE(white, 0.f);
    EXPECT_LE(white, 1.f);
    // A coin's flight covers the whole way, without going back.
    EXPECT_GE(CoinFlightProgress(t + 0.01f), CoinFlightProgress(t)) << t;
  }
  EXPECT_GT(HitNudgeOffset(0.04f), 0.f);  // pushed back, +z
  EXPECT_EQ(HitFlashAmount(0.f), 1.f);
  EXPECT_EQ(HitFlashAmount(kHitFlashSeconds), 0.f);
  EXPECT_EQ(CoinFlightProgress(0.f), 0.f);
  EXPECT_FLOAT_EQ(CoinFlightProgress(kCoinFlightSeconds), 1.f);
  // The banner overshoots as it grows, holds at full size and fades out to nothing.
  float biggest = 0.f;
  for (float t = 0.f; t < kBannerGrowSeconds; t += 1.f / 240.f)
    biggest = std::max(biggest, BannerScale(t));
  EXPECT_GT(biggest, 1.02f);
  EXPECT_EQ(BannerScale(kBannerGrowSeconds + 0.5f), 1.f);
  EXPECT_EQ(BannerAlpha(kBannerGrowSeconds + 0.5f), 1.f);
  EXPECT_EQ(BannerAlpha(kBannerSeconds), 0.f);
}

}  // namespace
}  // namespace Brisvane::feedback
