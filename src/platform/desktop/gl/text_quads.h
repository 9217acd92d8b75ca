#pragma once
// Glyph rectangles of a laid-out text, for the UI and the world labels alike. Positions
// come from the layout's own metrics (so the caret and the hit tests agree with what is
// drawn); shapes come from the atlas.
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/text_layout.h"
#include "platform/desktop/gl/glyph_atlas.h"

namespace platform {

struct GlyphQuad {
  engine::Vec2 min{0.f}, max{0.f};  // from the text box's top-left corner, x right, y up
  engine::Vec2 uvMin{0.f}, uvMax{0.f};
};

class TextQuads {
 public:
  // Appends a quad per visible glyph. `emSize` is the size the layout was built with
  // (a text's size divided by its font's line height).
  static void Build(std::string_view text, const engine::TextLayout& layout,
                    const engine::FontMetrics& metrics, float emSize, GlyphAtlas& atlas,
                    std::vector<GlyphQuad>& out);
};

}  // namespace platform
