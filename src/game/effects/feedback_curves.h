#pragma once
// The shapes of the feedback effects over time, as pure functions of the seconds since
// the effect started. Each one begins and ends at rest (no offset, unit scale, no tint),
// so an effect that runs to its end leaves nothing behind. Nothing here draws from the
// game's random source (the effects are decoration and must not shift play), and the
// trigonometry is the engine's portable one, so a shake is the same on every build.
#include "engine/math.h"

namespace Brisvane::feedback {

// A merged letter springs up and settles: a stretch, then a squash, dying out. The
// volume is kept (x and z shrink as y grows). Unit scale from kMergeSquashSeconds on.
inline constexpr float kMergeSquashSeconds = 0.64f;
engine::Vec3 MergeSquashScale(float t);

// A hit target is pushed back (+z, away from the board) and springs home. The push is
// this many units at its peak; zero from kHitNudgeSeconds on.
inline constexpr float kHitNudgeSeconds = 0.32f;
inline constexpr float kHitNudgeDistance = 0.35f;
float HitNudgeOffset(float t);
// The hit target swells a little with the push: unit scale from kHitPunchSeconds on.
inline constexpr float kHitPunchSeconds = 0.14f;
float HitPunchScale(float t);
// How white a hit target is: 1 for the first kHitFlashHoldSeconds, then fading to 0 at
// kHitFlashSeconds.
inline constexpr float kHitFlashHoldSeconds = 0.05f;
inline constexpr float kHitFlashSeconds = 0.13f;
float HitFlashAmount(float t);

// A lost level shakes the camera: a jitter across and up that dies out. Zero from
// kShakeSeconds on; never more than kShakeDistance units on either axis.
inline constexpr float kShakeSeconds = 0.5f;
inline constexpr float kShakeDistance = 0.6f;
engine::Vec3 ShakeOffset(float t);

// The result banner: it grows in with an overshoot, holds, and fades out.
inline constexpr float kBannerGrowSeconds = 0.3f;
inline constexpr float kBannerHoldSeconds = 1.1f;
inline constexpr float kBannerFadeSeconds = 0.35f;
inline constexpr float kBannerSeconds =
    kBannerGrowSeconds + kBannerHoldSeconds + kBannerFadeSeconds;
float BannerScale(float t);
float BannerAlpha(float t);

// A collected coin's flight to the counter: the share of the way covered (0 to 1, eased
// so it leaves slowly and lands fast) and its size on the way.
inline constexpr float kCoinFlightSeconds = 0.6f;
float CoinFlightProgress(float t);
float CoinFlightScale(float t);
// The counter's pulse when a coin lands: unit scale from kCounterPulseSeconds on.
inline constexpr float kCounterPulseSeconds = 0.2f;
float CounterPulseScale(float t);

}  // namespace Brisvane::feedback
