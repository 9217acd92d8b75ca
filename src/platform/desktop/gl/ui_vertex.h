#pragma once
// The vertex of everything the UI pass draws (pictures, rounded panels, shadows, text)
// and of the world labels: one program reads them all, the mode picks the look.
#include <cstdint>

namespace platform {

enum class UiMode : std::uint8_t {
  Image = 0,     // texture times colour (the colour alone when param < 0)
  Rounded = 1,   // the same inside a rounded rectangle (soft edge)
  Shadow = 2,    // a blurred rounded rectangle: drop shadows
  Text = 3,      // signed-distance text with a crisp edge at `param`
  SoftText = 4,  // signed-distance text blurred by `softness` (text shadows)
};

struct UiVertex {
  float x = 0.f, y = 0.f, z = 0.f;  // pixels (screen canvases) or world units
  float u = 0.f, v = 0.f;
  std::uint32_t color = 0xFFFFFFFFu;  // bytes r, g, b, a
  float localX = 0.f, localY = 0.f;   // from the shape's centre, in the element's units
  float halfWidth = 0.f, halfHeight = 0.f;
  float radius = 0.f;    // corner radius in the element's units
  float softness = 0.f;  // shadow blur in the element's units, or text blur in distance
  float mode = 0.f;      // UiMode
  float param = 0.f;     // text: distance value of the edge; images: < 0 for no texture
};

}  // namespace platform
