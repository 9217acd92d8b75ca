#pragma once
// The board glyphs' outlines as traced at build time (tools/glyph_outline_baker): the
// same outlines GlyphOutlines() traces, read from a table.
#include <cstddef>
#include <vector>

#include "engine/math.h"

namespace Brisvane {

// As GlyphOutlines(character): 'A'..'Z' (lower case reads as upper case) and '0'..'9';
// empty for any other character.
std::vector<std::vector<engine::Vec2>> BakedGlyphOutlines(char character);

namespace baked_glyphs {
struct Contour {
  std::size_t firstPoint, pointCount;
};
struct Glyph {
  char character;
  std::size_t firstContour, contourCount;
};
extern const float kPoints[];  // x, y of each point
extern const Contour kContours[];
extern const Glyph kGlyphs[];
extern const std::size_t kGlyphCount;
}  // namespace baked_glyphs

}  // namespace Brisvane
