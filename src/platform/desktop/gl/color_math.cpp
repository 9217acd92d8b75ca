/*
 * Stateless colour functions. Blend factors are clamped to 0..1, but Shade(), Lighten() and
 * Multiply() return their channels unclamped; PackRgba8() clamps each one as it makes bytes.
 */
#include "platform/desktop/gl/color_math.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// NaN needs its own test: std::clamp would return it unchanged, and rounding it to an integer
// gives no defined value.
float Clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
// Rounds to the nearest byte: 0.5 is 127.5 and gives 128.
std::uint32_t Byte(float v) { return std::uint32_t(std::lround(Clamp01(v) * 255.f)); }
}  // namespace

engine::Color ColorMath::GradientAt(const engine::Color& bottom, const engine::Color& top,
                                    float heightFraction) {
  const float t = Clamp01(heightFraction);
  // Flat at both ends and steepest in the middle: 0.25 gives 0.15625, 0.5 stays 0.5.
  const float s = t * t * (3.f - 2.f * t);
  return engine::ColorLerp(bottom, top, s);
}

engine::Color ColorMath::Shade(const engine::Color& c, float factor) {
  const float f = Clamp01(factor);
  return {c.r * f, c.g * f, c.b * f, c.a};
}

engine::Color ColorMath::Lighten(const engine::Color& c, float amount) {
  const float a = Clamp01(amount);
  // Each channel covers the given share of its distance to 1: 0.4 with amount 0.5 becomes 0.7.
  return {c.r + (1.f - c.r) * a, c.g + (1.f - c.g) * a, c.b + (1.f - c.b) * a, c.a};
}

engine::Color ColorMath::Multiply(const engine::Color& a, const engine::Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

engine::Color ColorMath::WithAlpha(const engine::Color& c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

float ColorMath::Luminance(const engine::Color& c) {
  return Clamp01(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
}

float ColorMath::Saturation(const engine::Color& c) {
  const float hi = std::max({c.r, c.g, c.b});
  const float lo = std::min({c.r, c.g, c.b});
  // Black counts as unsaturated, which also avoids dividing by zero.
  return hi <= 0.f ? 0.f : Clamp01((hi - lo) / hi);
}

std::uint32_t ColorMath::PackRgba8(const engine::Color& c) {
  // Memory order r, g, b, a on a little-endian machine, as GL reads GL_UNSIGNED_BYTE x4.
  return Byte(c.r) | (Byte(c.g) << 8) | (Byte(c.b) << 16) | (Byte(c.a) << 24);
}

}  // namespace platform
