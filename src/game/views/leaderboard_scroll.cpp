/*
 * Turns pointer drags that start over the viewport into the content's vertical position and hides
 * the rows that do not fit the window. Every Update that finds a canvas ends in ScrollTo, even
 * without a drag, so the offset is held to its range and the rows are judged again after rows were
 * added or switched off.
 */
#include "game/views/leaderboard_scroll.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"

namespace Brisvane {

namespace {

constexpr float kEdgeSlack = 1.f;  // canvas units a row may stick out and still show

}  // namespace

void LeaderboardScroll::OnEnable() {
  dragging_ = false;
  ScrollTo(0.f);
}

void LeaderboardScroll::ScrollTo(float offset) {
  engine::UIRect* view = viewport.Get();
  engine::UIRect* list = content.Get();
  if (view == nullptr || list == nullptr) return;
  // A list of 1500 in a viewport of 1000 scrolls from 0 to 500. A shorter list gives a negative
  // overflow, which max raises to 0 because clamp needs its upper bound not to be below the lower
  // one.
  const float overflow = list->size().y - view->size().y;
  offset_ = std::clamp(offset, 0.f, std::max(overflow, 0.f));
  list->anchoredPosition.y = offset_;
  UpdateRowVisibility();
}

void LeaderboardScroll::Update() {
  engine::UIRect* view = viewport.Get();
  const engine::UICanvas* canvas = view ? view->canvas() : nullptr;
  if (canvas == nullptr) return;
  const engine::Vec2 point = canvas->ScreenToCanvas(engine::Input::PointerPosition());
  if (engine::Input::PointerDown() && view->ContainsCanvasPoint(point)) {
    dragging_ = true;
    lastPoint_ = point;
  }
  float offset = offset_;
  if (dragging_ && engine::Input::PointerHeld()) {
    // On the frame of the press lastPoint_ was just set to this point, so the step is 0 and the
    // list does not jump.
    offset += point.y - lastPoint_.y;  // canvas y is up: dragging up shows later rows
    lastPoint_ = point;
  }
  if (!engine::Input::PointerHeld()) dragging_ = false;
  ScrollTo(offset);
}

void LeaderboardScroll::UpdateRowVisibility() {
  const engine::UIRect* view = viewport.Get();
  engine::UIRect* list = content.Get();
  if (view == nullptr || list == nullptr) return;
  const auto window = view->CanvasCorners();  // bottom-left, top-left, top-right, bottom-right
  const float top = window[1].y + kEdgeSlack, bottom = window[0].y - kEdgeSlack;
  engine::Transform& parent = list->transform();
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::GameObject& row = parent.GetChild(i).gameObject();
    if (!row.activeSelf()) continue;
    const engine::UIRect* rect = row.GetComponent<engine::UIRect>();
    engine::UIGroup* group = row.GetComponent<engine::UIGroup>();
    if (rect == nullptr || group == nullptr) continue;
    const auto corners = rect->CanvasCorners();
    // Only the alpha changes; the row stays active, so it can be measured and shown again on a
    // later pass.
    group->alpha = corners[1].y <= top && corners[0].y >= bottom ? 1.f : 0.f;
  }
}

}  // namespace Brisvane
