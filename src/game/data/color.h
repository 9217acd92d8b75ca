#pragma once
// RGBA colour of the configuration data, floats in [0, 1]. Laid out as the engine's
// colour so that Color can become an alias of it once the scene builder needs one type.
#include "engine/math.h"

namespace Brisvane {

struct RgbaColor {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  constexpr RgbaColor() = default;
  constexpr RgbaColor(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(const RgbaColor&, const RgbaColor&) = default;
};

// The one place that decides which colour type the game data uses.
using Color = RgbaColor;

// The engine's colour of the same channels, for materials and effects.
inline engine::Color ToEngineColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace Brisvane
