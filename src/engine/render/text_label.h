#pragma once
// World-space text, for labels over pieces (health, amounts). The text lies in its
// object's x-y plane (x right, y up), one line `fontSize` world units tall. The object's
// origin sits on the text's box where the alignments say: left / centre / right edge,
// top / middle / bottom edge. With facesCamera set the renderer turns the text to face
// the camera (keeping world up) instead of using the object's rotation.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/text_layout.h"

namespace engine {

class TextLabel : public Component {
 public:
  std::string text;
  std::string fontName;  // empty: the default font
  Color color = Color::White();
  float fontSize = 1.f;  // world units per line
  HorizontalAlignment alignment = HorizontalAlignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  float wrapWidth = 0.f;  // world units; 0: no wrapping
  Color outlineColor = Color::Black();
  float outlineWidth = 0.f;  // fraction of the font size; 0: no outline
  bool facesCamera = true;
  // Multiplies the alpha of text and outline, for a helper that dims a label (one hidden
  // behind a nearer one) without touching the colour its owner sets.
  float fade = 1.f;

  // The lines in world units inside the text's own box (see TextLayout).
  TextLayout Layout() const;
  // Where the box's top-left corner lies from the object's origin, x right, y up.
  Vec2 BoxTopLeft(const TextLayout& layout) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
