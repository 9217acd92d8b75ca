/*
 * Lays out a label's text in world units, gives the offset that puts its anchor on the object's
 * origin, and keeps the label registered for rendering while it is enabled.
 */
#include "engine/render/text_label.h"

#include "engine/render/render_registry.h"
#include "engine/ui/font_library.h"

namespace engine {

TextLayout TextLabel::Layout() const {
  const FontMetrics& metrics = FontLibrary::Get(fontName);
  TextLayout::Settings s;
  // Divided by the line height so that a line comes out fontSize units tall: 1 over a line height
  // of 1.25 gives 0.8.
  s.fontSize = fontSize / metrics.LineHeight();
  s.wrapWidth = wrapWidth;
  s.horizontal = alignment;
  s.vertical = VerticalAlignment::Top;
  // First pass for the text's own size, second to align the lines inside it.
  const TextLayout natural = TextLayout::Build(text, metrics, s);
  s.box = natural.size;
  s.vertical = verticalAlignment;
  return TextLayout::Build(text, metrics, s);
}

Vec2 TextLabel::BoxTopLeft(const TextLayout& layout) const {
  const float h = alignment == HorizontalAlignment::Left     ? 0.f
                  : alignment == HorizontalAlignment::Center ? 0.5f
                                                             : 1.f;
  const float v = verticalAlignment == VerticalAlignment::Top      ? 0.f
                  : verticalAlignment == VerticalAlignment::Middle ? 0.5f
                                                                   : 1.f;
  // A centred, middle-aligned box of 4 by 1 gives (-2, 0.5), so the origin falls at its centre.
  return Vec2(-h * layout.size.x, v * layout.size.y);
}

void TextLabel::OnEnable() { RenderRegistry::Add(this); }
void TextLabel::OnDisable() { RenderRegistry::Remove(this); }

}  // namespace engine
