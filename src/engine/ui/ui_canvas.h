#pragma once
// The root of a UI tree. Elements below it (UIRect) are laid out in canvas units.
//
// Screen-space canvases cover the window. Canvas units have their origin at the
// bottom-left corner of the window, x to the right and y up; one canvas unit is
// ScaleFactor() screen pixels. Screen pixels (engine::Input) have their origin at the
// top-left with y down: ScreenToCanvas / CanvasToScreen convert. With
// ScaleWithScreenSize the canvas keeps the reference resolution's proportions by the
// match mode: MatchWidthOrHeight blends (in log scale) between fitting the width (0) and
// the height (1); Expand keeps the whole reference area visible, Shrink fills the
// window with it.
//
// World-space canvases (labels over pieces) are referenceResolution units large,
// centred on their object, one canvas unit per local unit of the object (scale the
// object down to size it), facing along the object's -z like a quad. They are drawn but
// not hit-tested.
//
// Canvases draw in order of sortOrder, then creation; within one, in hierarchy order
// (later siblings on top).
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class UICanvas : public Component {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

  RenderMode renderMode = RenderMode::ScreenSpace;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080.f, 1920.f};
  MatchMode matchMode = MatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.f;
  float constantScaleFactor = 1.f;  // screen pixels per unit with ConstantPixelSize
  int sortOrder = 0;

  // Screen pixels per canvas unit (1 for world-space canvases).
  float ScaleFactor() const;
  Vec2 size() const;
  Rect rect() const { return Rect(Vec2(0.f), size()); }
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  // World-space canvases: canvas units to world space.
  Mat4 CanvasToWorldMatrix() const;

  // Every element of this canvas in draw order, with its placement, effective group
  // alpha and whether it takes presses. Refreshes the controls' looks on the way.
  // `out` is cleared first; its storage is reused. For hit tests, pass
  // forHitTest: placements then leave out the controls' pressed scale.
  void CollectDrawList(std::vector<UIDrawItem>& out, bool forHitTest = false) const;

  // Active canvases in draw order.
  static const std::vector<UICanvas*>& All();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
