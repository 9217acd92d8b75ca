#pragma once
// The outlines of the rounded, chunky letters and digits that stand on the board: each
// glyph is drawn as a few thick strokes (lines and circular arcs with round caps and
// joins), and its outline is traced around the union of those strokes.
#include <vector>

#include "engine/math.h"

namespace Brisvane {

// Every glyph stands on y = 0 and reaches this height.
inline constexpr float kGlyphCapHeight = 1.2f;

// The closed outlines of the glyph for 'A'..'Z' (lower case reads as upper case) or
// '0'..'9', in the x-y plane, centred on x = 0 and standing on y = 0; empty for any
// other character. The solid's outer contours run counter-clockwise and its counters
// (holes) clockwise; no contour repeats its first point at the end, and none touches or
// crosses another or itself.
std::vector<std::vector<engine::Vec2>> GlyphOutlines(char character);

}  // namespace Brisvane
