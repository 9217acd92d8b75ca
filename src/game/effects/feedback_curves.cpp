/*
 * Turns the seconds since an effect began into a scale, offset, tint or opacity. No state is kept
 * between calls, so the caller advances its own clock and samples a curve at each frame. Apart
 * from the coin flight pair, which clamps its time, the curves return fixed values outside their
 * range, and a NaN time takes the early return too.
 */
#include "game/effects/feedback_curves.h"

#include <algorithm>
#include <cmath>

#include "engine/portable_math.h"

namespace Brisvane::feedback {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float Clamp01(float x) { return std::clamp(x, 0.f, 1.f); }

// The tail of an effect: 1 at its start, 0 at its end, falling faster at first.
float Decay(float t, float duration) {
  const float left = 1.f - Clamp01(t / duration);
  return left * left;
}

}  // namespace

engine::Vec3 MergeSquashScale(float t) {
  if (!(t > 0.f) || t >= kMergeSquashSeconds) return engine::Vec3(1.f);
  constexpr float kAmount = 0.32f;
  constexpr float kPeriod = 0.32f;
  // Two full sine cycles fit into the 0.64 s. At t = 0.08 the sine is 1 and the decay 0.766, so
  // stretch is about 1.245 and across about 0.896. The amount of 0.32 keeps stretch above zero for
  // the square root.
  const float stretch =
      1.f + kAmount * engine::Sin(kTwoPi * t / kPeriod) * Decay(t, kMergeSquashSeconds);
  const float across = 1.f / std::sqrt(stretch);
  return {across, stretch, across};
}

float HitNudgeOffset(float t) {
  if (!(t > 0.f) || t >= kHitNudgeSeconds) return 0.f;
  constexpr float kRise = 0.04f;
  if (t < kRise) return kHitNudgeDistance * t / kRise;
  const float s = t - kRise;
  // Cosine and decay both start at 1, so the spring takes over from the ramp at full distance
  // without a jump. It swings past zero: at s = 0.11 the offset is about -0.13.
  const float spring = engine::Cos(kTwoPi * s / 0.22f) * Decay(s, kHitNudgeSeconds - kRise);
  return kHitNudgeDistance * spring;
}

float HitPunchScale(float t) {
  if (!(t > 0.f) || t >= kHitPunchSeconds) return 1.f;
  return 1.f + 0.18f * engine::Sin(3.14159265f * t / kHitPunchSeconds);
}

float HitFlashAmount(float t) {
  if (!(t >= 0.f) || t >= kHitFlashSeconds) return 0.f;
  if (t < kHitFlashHoldSeconds) return 1.f;
  return 1.f - (t - kHitFlashHoldSeconds) / (kHitFlashSeconds - kHitFlashHoldSeconds);
}

engine::Vec3 ShakeOffset(float t) {
  if (!(t > 0.f) || t >= kShakeSeconds) return engine::Vec3(0.f);
  // Two sines of unrelated frequencies read as a rough shake, the same every time.
  const float damp = kShakeDistance * Decay(t, kShakeSeconds);
  return {damp * engine::Sin(kTwoPi * 17.f * t),
          damp * 0.7f * engine::Sin(kTwoPi * 23.f * t + 1.1f), 0.f};
}

float BannerScale(float t) {
  if (!(t > 0.f)) return 0.4f;
  if (t >= kBannerGrowSeconds) return 1.f;
  // Out-back: past 1 near the end of the growth, then home.
  const float x = t / kBannerGrowSeconds - 1.f;
  constexpr float kBack = 2.2f;
  // x runs from -1 to 0, which takes eased from 0 to 1. The peak is about 1.15 at x = -0.46, a
  // scale near 1.09.
  const float eased = 1.f + (kBack + 1.f) * x * x * x + kBack * x * x;
  return 0.4f + 0.6f * eased;
}

float BannerAlpha(float t) {
  if (!(t > 0.f) || t >= kBannerSeconds) return 0.f;
  if (t < 0.12f) return t / 0.12f;
  const float fadeFrom = kBannerGrowSeconds + kBannerHoldSeconds;
  if (t < fadeFrom) return 1.f;
  return 1.f - (t - fadeFrom) / kBannerFadeSeconds;
}

float CoinFlightProgress(float t) {
  const float x = Clamp01(t / kCoinFlightSeconds);
  // The weights add up to 1, so the blend still ends at exactly 1; half the time covers about 0.34
  // of the way.
  return x * x * (3.f - 2.f * x) * 0.35f + x * x * 0.65f;
}

float CoinFlightScale(float t) {
  const float x = Clamp01(t / kCoinFlightSeconds);
  // Pops up on leaving, shrinks a little as it reaches the counter.
  if (x < 0.2f) return 0.6f + 0.8f * (x / 0.2f);
  // Both branches give 1.4 at x = 0.2, so the size doesn't jump; it ends at 0.8.
  return 1.4f - 0.6f * (x - 0.2f) / 0.8f;
}

float CounterPulseScale(float t) {
  if (!(t > 0.f) || t >= kCounterPulseSeconds) return 1.f;
  return 1.f + 0.28f * engine::Sin(3.14159265f * t / kCounterPulseSeconds);
}

}  // namespace Brisvane::feedback
