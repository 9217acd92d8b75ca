// Colour maths of the renderer: the background gradient's ends and ease, the chunky
// button's shades, and byte packing for vertex colours.
#include "platform/desktop/gl/color_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Color;
using platform::ColorMath;

void ExpectColor(const Color& a, const Color& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.r, b.r, tolerance);
  EXPECT_NEAR(a.g, b.g, tolerance);
  EXPECT_NEAR(a.b, b.b, tolerance);
  EXPECT_NEAR(a.a, b.a, tolerance);
}

// The blend factor is clamped to 0..1, so -3 lands on the bottom colour and 7 on the top one.
TEST(ColorMath, GradientRunsFromBottomToTopWithASmoothMiddle) {
  const Color bottom(0.9f, 0.5f, 0.2f), top(0.2f, 0.4f, 1.f);
  ExpectColor(ColorMath::GradientAt(bottom, top, 0.f), bottom);
  ExpectColor(ColorMath::GradientAt(bottom, top, 1.f), top);
  ExpectColor(ColorMath::GradientAt(bottom, top, -3.f), bottom);
  ExpectColor(ColorMath::GradientAt(bottom, top, 7.f), top);
  // The ease meets the straight blend halfway up, so 0.5 must equal a plain ColorLerp.
  ExpectColor(ColorMath::GradientAt(bottom, top, 0.5f), engine::ColorLerp(bottom, top, 0.5f));
  // Eased: a quarter of the way up is less than a quarter of the blend.
  const Color q = ColorMath::GradientAt(bottom, top, 0.25f);
  EXPECT_GT(q.r, bottom.r + 0.75f * (top.r - bottom.r));
  // NaN compares false with everything, so a clamp can let it through; the gradient has to settle
  // on the bottom colour instead.
  ExpectColor(ColorMath::GradientAt(bottom, top, std::numeric_limits<float>::quiet_NaN()), bottom);
}

TEST(ColorMath, ShadesKeepHueAndAlpha) {
  const Color c(0.8f, 0.4f, 0.2f, 0.6f);
  // Shade multiplies r, g and b and leaves alpha alone: 0.8 * 0.5 = 0.4 with alpha still 0.6. A
  // factor above 1 changes nothing, as the next check shows.
  ExpectColor(ColorMath::Shade(c, 0.5f), Color(0.4f, 0.2f, 0.1f, 0.6f));
  ExpectColor(ColorMath::Shade(c, 2.f), c);
  // Lighten moves each channel that share of its way to 1: 0.2 + 0.5 * (1 - 0.2) = 0.6.
  ExpectColor(ColorMath::Lighten(c, 0.5f), Color(0.9f, 0.7f, 0.6f, 0.6f));
  ExpectColor(ColorMath::Lighten(c, 1.f), Color(1.f, 1.f, 1.f, 0.6f));
  // Scaling the channels together keeps (max - min) / max: 0.6 / 0.8 and 0.18 / 0.24 are both
  // 0.75.
  EXPECT_NEAR(ColorMath::Saturation(ColorMath::Shade(c, 0.3f)), ColorMath::Saturation(c), 1e-5f);
}

TEST(ColorMath, SaturationAndLuminance) {
  struct Case {
    Color c;
    float saturation, luminance;
  };
  // Black has a maximum of 0, so its saturation must come out as 0 and not as a division by zero.
  const Case cases[] = {
      {Color(1, 1, 1), 0.f, 1.f},
      {Color(0, 0, 0), 0.f, 0.f},
      {Color(1, 0, 0), 1.f, 0.2126f},
      {Color(0.5f, 0.5f, 0.25f), 0.5f, 0.2126f * 0.5f + 0.7152f * 0.5f + 0.0722f * 0.25f},
  };
  for (const Case& k : cases) {
    EXPECT_NEAR(ColorMath::Saturation(k.c), k.saturation, 1e-5f);
    EXPECT_NEAR(ColorMath::Luminance(k.c), k.luminance, 1e-5f);
  }
}

TEST(ColorMath, PacksBytesInMemoryOrderAndClamps) {
  const std::uint32_t packed = ColorMath::PackRgba8(Color(1.f, 0.5f, -1.f, 2.f));
  // Looking at the bytes in memory, not at shifted bits, makes the check the same on little and
  // big endian machines.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&packed);
  EXPECT_EQ(bytes[0], 255);
  // 0.5 * 255 = 127.5 rounds up to 128; cutting it off would give 127.
  EXPECT_EQ(bytes[1], 128);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 255);
}

}  // namespace
