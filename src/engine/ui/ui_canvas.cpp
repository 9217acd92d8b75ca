/*
 * Maps UI trees between screen pixels and canvas units and flattens each into a draw list. Layout
 * flows one way: insets give the layout area in pixels, the area gives the scale factor, and both
 * give the root placement from which Walk resolves each element under its parent. Parents are
 * emitted before their children, so later items lie on top and hit tests read the list backwards.
 * Canvases enter and leave a shared list as they are enabled and disabled, and All sorts it on
 * demand.
 */
#include "engine/ui/ui_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/engine_impl.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_selectable.h"

namespace engine {

namespace {

struct CanvasList {
  std::vector<UICanvas*> canvases;  // creation order
  std::vector<UICanvas*> sorted;
  bool changed = true;  // canvases came or went since `sorted` was made
};

CanvasList& Canvases() { return Impl().Module<CanvasList>(); }

void Walk(const GameObject& obj, const UIRect::Placement& parent, UIGroup::State groups,
          std::vector<UIDrawItem>& out, bool isRoot, bool hitTest) {
  if (!obj.activeInHierarchy()) return;
  if (!isRoot && obj.GetComponent<UICanvas>()) return;  // a nested canvas draws itself
  // groups is a by-value copy, so what this object changes reaches its children but not its
  // siblings.
  groups = UIGroup::Apply(obj, groups);
  UIRect* rect = obj.GetComponent<UIRect>();
  for (int i = 0; i < obj.componentCount(); ++i)
    if (auto* sel = dynamic_cast<UISelectable*>(&obj.componentAt(i)))
      sel->RefreshLook(groups.interactable);
  UIRect::Placement here = parent;
  // The root keeps the placement it was given, which is already the layout area; an object without
  // a UIRect hands its parent's placement on unchanged.
  if (rect && !isRoot) here = rect->ResolveUnder(parent, !hitTest);
  if (rect) {
    for (int i = 0; i < obj.componentCount(); ++i) {
      auto* g = dynamic_cast<UIGraphic*>(&obj.componentAt(i));
      if (!g || !g->isActiveAndEnabled()) continue;
      UIDrawItem item;
      item.graphic = g;
      item.rect = rect;
      item.placement = here;
      item.alpha = groups.alpha;
      item.raycastable = g->raycastTarget && groups.blocksRaycasts && groups.alpha > 0.f;
      out.push_back(item);
    }
  }
  for (int i = 0; i < obj.childCount(); ++i) Walk(obj.child(i), here, groups, out, false, hitTest);
}

}  // namespace

Rect UICanvas::LayoutPixels() const {
  const float w = float(Screen::Width()), h = float(Screen::Height());
  if (renderMode == RenderMode::WorldSpace) return Rect(0.f, 0.f, w, h);
  ScreenInsets in;
  if (keepInSafeArea) in = Screen::SafeArea();
  if (keepClearOfCovered) {
    // Both are measured from the window's edges: a banner above the home bar covers it too.
    const ScreenInsets c = Screen::Covered();
    in.left = std::max(in.left, c.left);
    in.top = std::max(in.top, c.top);
    in.right = std::max(in.right, c.right);
    in.bottom = std::max(in.bottom, c.bottom);
  }
  // Bands wider than the window leave one pixel, shared out as the bands are.
  auto span = [](float whole, float lo, float hi, float& start) {
    // With whole 100, lo 10 and hi 20, room is 70 and start is 10. With lo 150 and hi 50, room is
    // held at 1 and start is 99 * 150 / 200 = 74.25.
    const float room = std::max(1.f, whole - lo - hi);
    const float spare = whole - room;
    start = lo + hi > 0.f ? spare * lo / (lo + hi) : 0.f;
    return room;
  };
  float x = 0.f, y = 0.f;
  const float width = span(w, in.left, in.right, x);
  // Bottom comes first because y grows upwards here, so the start is measured from the lower edge.
  const float height = span(h, in.bottom, in.top, y);
  return Rect(x, y, width, height);
}

float UICanvas::ScaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.f;
  if (scaleMode == ScaleMode::ConstantPixelSize)
    return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
  const Vec2 area = LayoutPixels().size;
  const float w = area.x, h = area.y;
  // A reference side of zero or less falls back to the area's own side, giving a factor of 1 and
  // no division by zero.
  const float rw = referenceResolution.x > 0.f ? referenceResolution.x : w;
  const float rh = referenceResolution.y > 0.f ? referenceResolution.y : h;
  const float sx = w / rw, sy = h / rh;
  switch (matchMode) {
    case MatchMode::Expand:
      return std::min(sx, sy);
    case MatchMode::Shrink:
      return std::max(sx, sy);
    case MatchMode::MatchWidthOrHeight:
      break;
  }
  const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // Blending logarithms makes opposite ratios cancel: sx 2 and sy 0.5 at m 0.5 give 1, where a
  // plain average would give 1.25.
  return std::exp2(std::log2(sx) * (1.f - m) + std::log2(sy) * m);
}

Vec2 UICanvas::size() const {
  if (renderMode == RenderMode::WorldSpace) return referenceResolution;
  const float s = ScaleFactor();
  return Vec2(float(Screen::Width()) / s, float(Screen::Height()) / s);
}

Rect UICanvas::rect() const {
  if (renderMode == RenderMode::WorldSpace) return fullRect();
  const Rect px = LayoutPixels();
  const float s = ScaleFactor();
  return Rect(px.min / s, px.size / s);
}

UIRect::Placement UICanvas::RootPlacement() const {
  UIRect::Placement root;
  root.local = rect();
  root.screenEdges = fullRect();
  return root;
}

Vec2 UICanvas::ScreenToCanvas(Vec2 screen) const {
  const float s = ScaleFactor();
  return Vec2(screen.x / s, (float(Screen::Height()) - screen.y) / s);
}

Vec2 UICanvas::CanvasToScreen(Vec2 canvas) const {
  const float s = ScaleFactor();
  return Vec2(canvas.x * s, float(Screen::Height()) - canvas.y * s);
}

Mat4 UICanvas::CanvasToWorldMatrix() const {
  const Vec2 half = size() * 0.5f;  // world-space canvases have no insets
  // Shifts by half the size first, so the canvas centre rather than its corner lands on the
  // object's origin.
  return transform().localToWorldMatrix() * glm::translate(Mat4(1.f), Vec3(-half.x, -half.y, 0.f));
}

void UICanvas::CollectDrawList(std::vector<UIDrawItem>& out, bool forHitTest) const {
  out.clear();
  const UIRect::Placement root = RootPlacement();
  Walk(gameObject(), root, UIGroup::State{}, out, true, forHitTest);
}

// Draw order: sortOrder, then creation. The sorted list is kept from frame to frame and
// made again (in place, without allocating once it has room) only when a canvas came,
// went or changed its sortOrder.
const std::vector<UICanvas*>& UICanvas::All() {
  auto& l = Canvases();
  auto before = [](const UICanvas* a, const UICanvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->engineState().serial < b->engineState().serial;
  };
  // sortOrder is a plain field that can change without notice, so the kept order is verified even
  // when no canvas came or went.
  if (l.changed || !std::is_sorted(l.sorted.begin(), l.sorted.end(), before)) {
    l.sorted.assign(l.canvases.begin(), l.canvases.end());
    // Insertion sort: few canvases, nearly in order, and no buffer to allocate.
    for (std::size_t i = 1; i < l.sorted.size(); ++i)
      for (std::size_t j = i; j > 0 && before(l.sorted[j], l.sorted[j - 1]); --j)
        std::swap(l.sorted[j], l.sorted[j - 1]);
    l.changed = false;
  }
  return l.sorted;
}

void UICanvas::OnEnable() {
  UIEventSystem::Current();  // the event system runs from the first canvas on
  auto& l = Canvases().canvases;
  const auto serial = engineState().serial;
  // Inserts before the first canvas with a higher serial, so one that is enabled again returns to
  // its old place instead of the end.
  auto it = std::find_if(l.begin(), l.end(),
                         [&](UICanvas* c) { return c->engineState().serial > serial; });
  l.insert(it, this);
  Canvases().changed = true;
}

void UICanvas::OnDisable() {
  std::erase(Canvases().canvases, this);
  Canvases().changed = true;
}

}  // namespace engine
