/*
 * Decides whether a control can be used and shows its state. RefreshLook writes stateTint, which
 * the graphic multiplies into its colour, and visualScale, which the UIRect multiplies into its
 * scale.
 */
#include "engine/ui/ui_selectable.h"

#include "engine/game_object.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"

namespace engine {

bool UISelectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && UIGroup::EffectiveState(gameObject()).interactable;
}

UIGraphic* UISelectable::Target() const {
  if (UIGraphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<UIGraphic>();
}

void UISelectable::RefreshLook(bool groupsInteractable) {
  const bool on = interactable && groupsInteractable && isActiveAndEnabled();
  const bool tint =
      transition == Transition::ColorTint || transition == Transition::ColorTintAndScale;
  const bool scale = transition == Transition::Scale || transition == Transition::ColorTintAndScale;
  // The order matters: a locked control shows disabledColor even while pressed_ is set, and
  // without a tint transition the tint goes back to white.
  if (UIGraphic* g = Target())
    g->stateTint = !tint      ? Color::White()
                   : !on      ? disabledColor
                   : pressed_ ? pressedColor
                              : normalColor;
  // Writes 1 in all other cases, so a shrunk control regains its size after release or locking.
  if (UIRect* r = gameObject().GetComponent<UIRect>())
    r->visualScale = scale && on && pressed_ ? pressedScale : 1.f;
}

}  // namespace engine
