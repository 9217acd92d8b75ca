#pragma once
// A push button: onClick runs when a press that began on the button is released over
// it while it is interactable. A press on a button that is not interactable does
// nothing, but still keeps the press from the play field.
#include "engine/ui/ui_action.h"
#include "engine/ui/ui_selectable.h"

namespace engine {

class UIButton : public UISelectable {
 public:
  UIAction<> onClick;

  // Clicks it from code (automation): runs onClick when interactable.
  bool Click();

  void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace engine
