/*
 * Looks up the graphic's UIRect on its own object at each call and multiplies its colours channel
 * by channel for drawing.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/game_object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

UIRect* UIGraphic::rectTransform() const { return gameObject().GetComponent<UIRect>(); }

Color UIGraphic::DrawColor(float groupAlpha) const {
  return Color(color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
               color.a * stateTint.a * groupAlpha);
}

}  // namespace engine
