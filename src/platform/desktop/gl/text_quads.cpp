/*
 * Walks each line of a finished layout with a pen, adding kerning and advances in em units times
 * emSize, and places each glyph's atlas box at the pen.
 */
#include "platform/desktop/gl/text_quads.h"

#include "engine/ui/utf8.h"

namespace platform {

void TextQuads::Build(std::string_view text, const engine::TextLayout& layout,
                      const engine::FontMetrics& metrics, float emSize, GlyphAtlas& atlas,
                      std::vector<GlyphQuad>& out) {
  for (const engine::TextLine& line : layout.lines) {
    float pen = line.x;
    // The layout measures baselines downwards, while the quads have y up.
    const float baseline = -line.baseline;
    char32_t prev = 0;
    for (size_t pos = line.begin; pos < line.end && pos < text.size();) {
      const char32_t c = engine::Utf8::Next(text, pos);
      if (prev) pen += metrics.Kerning(prev, c) * emSize;
      prev = c;
      const GlyphAtlas::Glyph& g = atlas.Get(c);
      // Invisible glyphs add no quad but still move the pen below.
      if (g.visible) {
        GlyphQuad q;
        q.min = engine::Vec2(pen, baseline) + g.boxMin * emSize;
        q.max = engine::Vec2(pen, baseline) + g.boxMax * emSize;
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        out.push_back(q);
      }
      pen += metrics.Advance(c) * emSize;
    }
  }
}

}  // namespace platform
