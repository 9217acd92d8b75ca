#pragma once
// Colour helpers of the renderer: the background gradient, the shades of the chunky UI
// (a darker lip under a button, a lighter top), and byte packing for vertex colours.
#include <cstdint>

#include "engine/math.h"

namespace platform {

class ColorMath {
 public:
  // The background at a height: `bottom` at 0, `top` at 1 (clamped), blended with a
  // smooth ease so the middle of the screen keeps a soft mix of both.
  static engine::Color GradientAt(const engine::Color& bottom, const engine::Color& top,
                                  float heightFraction);
  // Darker colour of the same hue: rgb times `factor` (0..1), alpha kept.
  static engine::Color Shade(const engine::Color& c, float factor);
  // Towards white by `amount` (0..1), alpha kept.
  static engine::Color Lighten(const engine::Color& c, float amount);
  static engine::Color Multiply(const engine::Color& a, const engine::Color& b);
  static engine::Color WithAlpha(const engine::Color& c, float alpha);
  // Relative brightness (Rec. 709 weights) and HSV saturation, both 0..1.
  static float Luminance(const engine::Color& c);
  static float Saturation(const engine::Color& c);
  // Clamped to 0..1 and packed as bytes r, g, b, a in memory order.
  static std::uint32_t PackRgba8(const engine::Color& c);
  static engine::Vec4 ToVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
};

}  // namespace platform
