/*
 * Fills TextLayout settings from the element's fields and leaves line breaking to
 * TextLayout::Build, either for a given rectangle or for size alone.
 */
#include "engine/ui/ui_text.h"

#include "engine/ui/font_library.h"

namespace engine {

TextLayout UIText::Layout(const Rect& local) const {
  const FontMetrics& metrics = FontLibrary::Get(fontName);
  TextLayout::Settings s;
  // fontSize is the line distance, so with a LineHeight of 1.25, 40 becomes 32.
  s.fontSize = fontSize / metrics.LineHeight();
  s.wrapWidth = wrap ? local.size.x : 0.f;
  s.box = local.size;
  s.horizontal = alignment;
  s.vertical = verticalAlignment;
  s.lineSpacing = lineSpacing;
  return TextLayout::Build(text, metrics, s);
}

Vec2 UIText::PreferredSize() const {
  const FontMetrics& metrics = FontLibrary::Get(fontName);
  TextLayout::Settings s;
  s.fontSize = fontSize / metrics.LineHeight();
  s.lineSpacing = lineSpacing;
  return TextLayout::Build(text, metrics, s).size;
}

}  // namespace engine
