/*
 * Turns anchors, pivot and sizes into a rectangle and a map to canvas units. Resolve climbs
 * through parentRect to the canvas, or to the window without one, and applies ResolveUnder at each
 * level on the way back. Nothing is cached, so each call follows the current fields and costs a
 * walk up the tree.
 */
#include "engine/ui/ui_rect.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui_canvas.h"

namespace engine {

Vec2 UIRect::scale() const {
  const Vec3 s = transform().localScale();
  return Vec2(s.x, s.y) * visualScale;
}

float UIRect::rotation() const {
  float z = transform().localEulerAngles().z;
  // Brings angles above 180 to their negative equal, so 270 reads as -90.
  if (z > 180.f) z -= 360.f;
  return z;
}

Rect UIRect::ComputeRect(const Rect& parent) const {
  const Vec2 amin = parent.min + anchorMin * parent.size;
  const Vec2 amax = parent.min + anchorMax * parent.size;
  // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180; with pivot
  // 0.5 and no offset it spans 10 to 190.
  const Vec2 size = (amax - amin) + sizeDelta;
  const Vec2 pivotAt = amin + (amax - amin) * pivot + anchoredPosition;
  return Rect(pivotAt - pivot * size, size);
}

UIRect* UIRect::parentRect() const {
  if (gameObject().GetComponent<UICanvas>()) return nullptr;
  for (const GameObject* g = gameObject().parent(); g; g = g->parent()) {
    if (g->GetComponent<UICanvas>()) {
      // A canvas object's own UIRect is the canvas itself.
      return nullptr;
    }
    // Ancestors without a UIRect are passed over, so their scale and rotation do not reach this
    // element.
    if (auto* r = g->GetComponent<UIRect>()) return r;
  }
  return nullptr;
}

UICanvas* UIRect::canvas() const { return gameObject().GetComponentInParent<UICanvas>(); }

UIRect::Placement UIRect::ResolveUnder(const Placement& parent, bool withVisualScale) const {
  const Rect r =
      ComputeRect(extendToScreenEdges && parent.screenEdges ? *parent.screenEdges : parent.local);
  const Vec2 pivotAt = r.min + pivot * r.size;
  const float a = glm::radians(rotation());
  const float c = std::cos(a), s = std::sin(a);
  // Divides visualScale back out for callers that ignore it; at 0 the divisor is 1, which avoids
  // 0/0.
  const Vec2 k = withVisualScale ? scale() : scale() / (visualScale != 0.f ? visualScale : 1.f);
  // translate(pivotAt) * rotate(a) * scale(k), column-major.
  const UIMatrix local(c * k.x, s * k.x, 0.f, -s * k.y, c * k.y, 0.f, pivotAt.x, pivotAt.y, 1.f);
  // screenEdges stays unset here, so extendToScreenEdges has no effect on elements further down.
  Placement out;
  // Puts the pivot at the origin, so that the map scales and turns about it; a 100x40 element with
  // a centred pivot starts at (-50, -20).
  out.local = Rect(-pivot * r.size, r.size);
  out.toCanvas = parent.toCanvas * local;
  return out;
}

namespace {

// The placement of the canvas an element sits in directly (or of the window without one).
UIRect::Placement CanvasRoot(const UICanvas* c) {
  if (c) return c->RootPlacement();
  UIRect::Placement root;
  root.local = Rect(0.f, 0.f, float(Screen::Width()), float(Screen::Height()));
  return root;
}

}  // namespace

UIRect::Placement UIRect::Resolve() const {
  if (const auto* own = gameObject().GetComponent<UICanvas>()) return own->RootPlacement();
  if (const UIRect* p = parentRect()) return ResolveUnder(p->Resolve());
  return ResolveUnder(CanvasRoot(canvas()));
}

Rect UIRect::rect() const {
  if (const auto* own = gameObject().GetComponent<UICanvas>()) return own->rect();
  // Uses the parent's local space, whose origin is the parent's pivot and not its corner.
  if (const UIRect* p = parentRect()) return ComputeRect(p->Resolve().local);
  const Placement root = CanvasRoot(canvas());
  return ComputeRect(extendToScreenEdges && root.screenEdges ? *root.screenEdges : root.local);
}

std::array<Vec2, 4> UIRect::CanvasCorners() const {
  const Placement p = Resolve();
  const Vec2 lo = p.local.min, hi = p.local.max();
  const Vec2 pts[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[size_t(i)] = Vec2(p.toCanvas * glm::vec3(pts[i], 1.f));
  return out;
}

bool UIRect::ContainsCanvasPoint(Vec2 point) const {
  const Placement p = Resolve();
  const float det = glm::determinant(p.toCanvas);
  if (std::abs(det) < 1e-12f) return false;
  // Takes the point into the element's own space, where a turned element is again a plain
  // rectangle.
  const Vec2 local = Vec2(glm::inverse(p.toCanvas) * glm::vec3(point, 1.f));
  return p.local.Contains(local);
}

}  // namespace engine
