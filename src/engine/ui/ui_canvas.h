#pragma once
// The root of a UI tree. Elements below it (UIRect) are laid out in canvas units.
//
// Screen-space canvases cover the window. Canvas units have their origin at the
// bottom-left corner of the window, x to the right and y up; one canvas unit is
// ScaleFactor() screen pixels. Screen pixels (engine::Input) have their origin at the
// top-left with y down: ScreenToCanvas / CanvasToScreen convert.
//
// The layout area: elements are laid out in rect(), the window less the safe-area
// insets and the bands covered by the platform's overlays (engine::Screen), so what is
// anchored to an edge stays clear of a notch or a banner ad. An element marked
// extendToScreenEdges (a backdrop) is laid out against the whole window instead.
// With ScaleWithScreenSize the scale fits the reference resolution to the layout area
// by the match mode: MatchWidthOrHeight blends (in log scale) between fitting the width
// (0) and the height (1); Expand keeps the whole reference area inside (the smaller of
// the two factors), Shrink fills the area with it.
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
#include "engine/ui/ui_rect.h"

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
  // Screen canvases: keep the layout inside the safe area, and clear of the covered
  // bands (the overlay that covers them turns that off for its own canvas).
  bool keepInSafeArea = true;
  bool keepClearOfCovered = true;

  // Screen pixels per canvas unit (1 for world-space canvases).
  float ScaleFactor() const;
  // The whole canvas (the window), in canvas units.
  Vec2 size() const;
  Rect fullRect() const { return Rect(Vec2(0.f), size()); }
  // The layout area in canvas units (the whole canvas for world-space canvases).
  Rect rect() const;
  // The layout area in screen pixels, with the canvas's axes: origin bottom left, y up.
  // At least one pixel each way, however large the insets.
  Rect LayoutPixels() const;
  // The placement the canvas's own children are laid out under: the layout area, with the
  // whole window for backdrops.
  UIRect::Placement RootPlacement() const;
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
