#include "engine/ui/ui_layout_group.h"

#include "engine/game_object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void UILayoutGroup::Apply() {
  UIRect* self = gameObject().GetComponent<UIRect>();
  const bool vertical = direction == Direction::Vertical;
  float along = vertical ? paddingTop : paddingLeft;
  bool first = true;
  const GameObject& go = gameObject();
  for (int i = 0; i < go.childCount(); ++i) {
    GameObject& child = go.child(i);
    if (!child.activeSelf()) continue;
    UIRect* r = child.GetComponent<UIRect>();
    if (!r) continue;
    if (!first) along += spacing;
    first = false;
    if (vertical) {
      r->anchorMin = Vec2(0.f, 1.f);
      r->anchorMax = Vec2(controlChildSize ? 1.f : 0.f, 1.f);
      if (controlChildSize) r->sizeDelta.x = -(paddingLeft + paddingRight);
    } else {
      r->anchorMin = Vec2(0.f, controlChildSize ? 0.f : 1.f);
      r->anchorMax = Vec2(0.f, 1.f);
      if (controlChildSize) r->sizeDelta.y = -(paddingTop + paddingBottom);
    }
    // The child's own size after its scale, so scaled rows do not overlap.
    const Vec3 s = child.transform().localScale();
    const Vec2 size = r->rect().size;
    const Vec2 scaled(size.x * s.x, size.y * s.y);
    // Place the child's top-left corner at the cursor; the pivot point sits inside it.
    if (vertical) {
      r->anchoredPosition.y = -along - (1.f - r->pivot.y) * scaled.y;
      // Stretched across: the anchors span the width, the padding is taken off.
      r->anchoredPosition.x = controlChildSize
                                  ? paddingLeft - r->pivot.x * (paddingLeft + paddingRight)
                                  : paddingLeft + r->pivot.x * scaled.x;
    } else {
      r->anchoredPosition.x = along + r->pivot.x * scaled.x;
      r->anchoredPosition.y = controlChildSize
                                  ? paddingBottom - r->pivot.y * (paddingTop + paddingBottom)
                                  : -paddingTop - (1.f - r->pivot.y) * scaled.y;
    }
    along += vertical ? scaled.y : scaled.x;
  }
  along += vertical ? paddingBottom : paddingRight;
  if (fitContent && self) {
    // sizeDelta is what the size adds to the stretch between the anchors.
    const Vec2 size = self->rect().size;
    if (vertical)
      self->sizeDelta.y = along - (size.y - self->sizeDelta.y);
    else
      self->sizeDelta.x = along - (size.x - self->sizeDelta.x);
  }
}

}  // namespace engine
