/*
 * Estimates glyph widths as fractions of the font size, which callers multiply by the size in use;
 * line breaks take no width at all.
 */
#include "engine/ui/fallback_font_metrics.h"

namespace engine {

float FallbackFontMetrics::Advance(char32_t c) const {
  switch (c) {
    case U'\n':
    case U'\r':
      return 0.f;
    case U' ':
      return 0.3f;
    case U'i':
    case U'l':
    case U'.':
    case U',':
    case U':':
    case U';':
    case U'!':
    case U'\'':
    case U'|':
      return 0.3f;
    case U'M':
    case U'W':
    case U'm':
    case U'w':
      return 0.8f;
    default:
      return 0.55f;
  }
}

}  // namespace engine
