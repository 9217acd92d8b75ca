#pragma once
// A UI text in its element's rectangle: font by name (FontLibrary), size in canvas
// units (the distance between lines), colour, alignment in the rectangle, wrapping at
// the rectangle's width, and an outline or drop shadow.
//
// Texts take no presses by default (raycastTarget false): a label over a panel or a
// button leaves the press to what is below.
#include <string>

#include "engine/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

class UIText : public UIGraphic {
 public:
  UIText() { raycastTarget = false; }

  std::string text;
  std::string fontName;
  float fontSize = 40.f;
  HorizontalAlignment alignment = HorizontalAlignment::Left;
  VerticalAlignment verticalAlignment = VerticalAlignment::Top;
  bool wrap = true;
  float lineSpacing = 1.f;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 2.f;  // canvas units
  bool shadow = false;
  Color shadowColor = Color(0.f, 0.f, 0.f, 0.5f);
  Vec2 shadowOffset{2.f, -2.f};

  // The lines in `local` (the element's own rectangle). TextLayout positions run from
  // the rectangle's top-left corner, baselines downwards: a line's baseline in local
  // units is (local.min.x + line.x, local.max().y - line.baseline).
  TextLayout Layout(const Rect& local) const;
  // The size the text needs with no wrapping.
  Vec2 PreferredSize() const;
};

}  // namespace engine
