/*
 * Runs a button's click handlers from code, provided it is interactable.
 */
#include "engine/ui/ui_button.h"

namespace engine {

bool UIButton::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
