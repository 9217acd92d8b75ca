/*
 * Follows a glyph's run of contours, and each contour's run of points, through shared flat tables
 * and copies them out as one point list per contour.
 */
#include "game/scenes/baked_glyph_outlines.h"

#include <cctype>

namespace Brisvane {

std::vector<std::vector<engine::Vec2>> BakedGlyphOutlines(char character) {
  using namespace baked_glyphs;
  // toupper is undefined for negative char values, hence the unsigned cast.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
  std::vector<std::vector<engine::Vec2>> outlines;
  for (std::size_t g = 0; g < kGlyphCount; ++g) {
    if (kGlyphs[g].character != c) continue;
    outlines.reserve(kGlyphs[g].contourCount);
    for (std::size_t k = 0; k < kGlyphs[g].contourCount; ++k) {
      const Contour& contour = kContours[kGlyphs[g].firstContour + k];
      auto& outline = outlines.emplace_back();
      outline.reserve(contour.pointCount);
      for (std::size_t p = 0; p < contour.pointCount; ++p) {
        // Each point takes two floats: firstPoint 5 with p 2 reads kPoints[14] and kPoints[15].
        const float* xy = &kPoints[2 * (contour.firstPoint + p)];
        outline.emplace_back(xy[0], xy[1]);
      }
    }
    break;
  }
  return outlines;
}

}  // namespace Brisvane
