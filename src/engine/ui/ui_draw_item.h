#pragma once
// One UI graphic ready to draw or hit-test: where it is and how visible it is.
#include "engine/ui/ui_rect.h"

namespace engine {

class UIGraphic;

struct UIDrawItem {
  UIGraphic* graphic = nullptr;
  UIRect* rect = nullptr;
  UIRect::Placement placement;  // the element's own rectangle and its map to canvas units
  float alpha = 1.f;            // the product of the groups above it
  bool raycastable = false;     // takes presses: a raycast target, visible, not blocked
};

}  // namespace engine
