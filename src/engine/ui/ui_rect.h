#pragma once
// The layout rectangle of a UI element, placed in the rectangle of its parent: the
// nearest ancestor with a UIRect, or the canvas (UICanvas) at the top.
//
// UI units and axes: canvas units (see UICanvas), x to the right and y UP, so a
// positive anchored y moves an element up. anchorMin / anchorMax are fractions of the
// parent rectangle (0,0 its bottom-left, 1,1 its top-right); with both equal the element
// has a fixed size sizeDelta, otherwise it stretches between the anchors and sizeDelta
// is added to the stretched size. The pivot (fractions of the element's own rectangle)
// is the point placed at the anchors plus anchoredPosition, and the point the element
// scales and turns about.
//
// Scale and rotation come from the object's Transform: local scale x and y, and the z
// Euler angle of its local rotation (degrees, counter-clockwise). The Transform's
// position is not used by the UI. visualScale is an extra factor written by controls
// (a pressed button shrinks); game code leaves it alone.
#include <array>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {

class UICanvas;

// A 2-D affine map in UI units (column-major 3x3, as GLM).
using UIMatrix = glm::mat3;

class UIRect : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.f};
  Vec2 sizeDelta{100.f};
  float visualScale = 1.f;
  // For an element placed in its canvas: lay it out against the whole window, not the
  // canvas's layout area (a backdrop that should reach under a notch or a banner).
  bool extendToScreenEdges = false;

  // Fills both anchors with the same point (a fixed-size element).
  void SetAnchors(Vec2 both) { anchorMin = anchorMax = both; }
  void SetStretch() {
    anchorMin = Vec2(0.f);
    anchorMax = Vec2(1.f);
  }

  Vec2 scale() const;      // Transform local scale x, y times visualScale
  float rotation() const;  // Transform local z angle, degrees

  // This element's rectangle in the coordinates of parentRect (before its own scale and
  // rotation): where the anchors, pivot, anchored position and size put it.
  Rect ComputeRect(const Rect& parentRect) const;

  // The parent rectangle's element, or null when the parent is the canvas.
  UIRect* parentRect() const;
  // The canvas this element belongs to, or null when it has none.
  UICanvas* canvas() const;

  // Resolved placement: the element's own rectangle with the pivot at the origin, and
  // the map from that space into canvas units.
  struct Placement {
    Rect local;
    UIMatrix toCanvas{1.f};
    // Set on a canvas's own placement only: the whole window, in canvas units.
    std::optional<Rect> screenEdges;
  };
  Placement Resolve() const;
  // The rectangle in the parent's space, after layout (its size is the element's size).
  Rect rect() const;
  Vec2 size() const { return Resolve().local.size; }
  // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> CanvasCorners() const;
  // Whether a canvas point lies on the element (after scale and rotation); never for a
  // flattened element (a scale of 0).
  bool ContainsCanvasPoint(Vec2 p) const;

  // The placement of a child of a given parent placement: used by the canvas walk,
  // which resolves a whole tree top-down.
  // Hit tests leave visualScale out, so a button that shrinks while pressed still
  // takes the release at its edge.
  Placement ResolveUnder(const Placement& parent, bool withVisualScale = true) const;
};

}  // namespace engine
