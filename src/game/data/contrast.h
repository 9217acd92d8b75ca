#pragma once
// Luminance contrast as readability guidelines define it: relative luminance of an sRGB
// colour (channels in [0, 1], linearised), and the ratio (L1 + 0.05) / (L2 + 0.05) of the
// lighter to the darker, from 1 (equal) to 21 (black on white). Text and numerals read
// against their backdrop from 3:1 on.
#include <algorithm>
#include <cmath>

namespace Brisvane::Contrast {

inline constexpr float kReadable = 3.f;

inline float LinearChannel(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline float RelativeLuminance(float r, float g, float b) {
  return 0.2126f * LinearChannel(r) + 0.7152f * LinearChannel(g) + 0.0722f * LinearChannel(b);
}

// Of two relative luminances.
inline float Ratio(float luminanceA, float luminanceB) {
  return (std::max(luminanceA, luminanceB) + 0.05f) / (std::min(luminanceA, luminanceB) + 0.05f);
}

template <typename ColorA, typename ColorB>
float RatioOf(const ColorA& a, const ColorB& b) {
  return Ratio(RelativeLuminance(a.r, a.g, a.b), RelativeLuminance(b.r, b.g, b.b));
}

}  // namespace Brisvane::Contrast
