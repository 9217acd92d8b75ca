#pragma once
// Base of the UI elements that draw something (images, texts). Needs a UIRect on the
// same object for its place. `color` is set by game code; `stateTint` by a control
// (button) whose target this graphic is. The renderer draws with DrawColor().
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class UIRect;

class UIGraphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  Color stateTint = Color::White();

  UIRect* rectTransform() const;
  // color times stateTint, its alpha times the groups' alpha.
  Color DrawColor(float groupAlpha) const;
};

}  // namespace engine
