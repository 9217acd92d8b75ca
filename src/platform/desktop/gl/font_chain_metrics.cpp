/*
 * Measures each code point with the first font in the chain that has it, while line height and
 * ascent come from the primary font alone.
 */
#include "platform/desktop/gl/font_chain_metrics.h"

namespace platform {

FontChainMetrics::FontChainMetrics(std::vector<std::shared_ptr<const TrueTypeFont>> fonts)
    : fonts_(std::move(fonts)) {
  const TrueTypeFont& primary = *fonts_.front();
  lineHeight_ = primary.ascent() - primary.descent() + primary.lineGap();
  // The negated test also catches NaN.
  if (!(lineHeight_ > 0.f)) lineHeight_ = 1.2f;
  // With line height 1.2 and capitals 0.7 high this gives 0.95, leaving 0.25 both above and below
  // them.
  ascent_ = 0.5f * (lineHeight_ + primary.capHeight());
}

int FontChainMetrics::FontFor(char32_t c) const {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i]->HasGlyph(c)) return int(i);
  return 0;
}

float FontChainMetrics::Advance(char32_t c) const { return fonts_[size_t(FontFor(c))]->Advance(c); }

float FontChainMetrics::Kerning(char32_t left, char32_t right) const {
  const int a = FontFor(left), b = FontFor(right);
  // A font knows only its own kerning pairs, so a change of font gets none.
  return a == b ? fonts_[size_t(a)]->Kerning(left, right) : 0.f;
}

}  // namespace platform
