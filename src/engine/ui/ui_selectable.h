#pragma once
// Base of the UI controls that take presses (buttons, input fields). A control is
// interactable when its own flag is set, every group above it allows it, and it is
// active and enabled; the event system presses, clicks and focuses only such controls.
//
// Look: with Transition::ColorTint the target graphic (by default the graphic on the
// same object) is tinted normalColor, pressedColor while held under the pointer, or
// disabledColor; with Transition::Scale the element shrinks to pressedScale while held.
// The look is refreshed when the UI is walked for drawing or hit-testing.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class UIGraphic;
class UIRect;

class UISelectable : public Component {
 public:
  enum class Transition { None, ColorTint, Scale, ColorTintAndScale };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.f);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
  float pressedScale = 0.95f;
  Ref<UIGraphic> targetGraphic;  // empty: the graphic on this object

  bool IsInteractable() const;
  // Held down by the pointer that pressed it and still over it.
  bool isPressed() const { return pressed_; }

  // Called by the event system.
  virtual void OnPointerDown(Vec2 /*canvasPoint*/) {}
  virtual void OnPointerClick() {}
  void SetPressed(bool pressed) { pressed_ = pressed; }
  void RefreshLook(bool groupsInteractable);

 protected:
  UIGraphic* Target() const;

 private:
  bool pressed_ = false;
};

}  // namespace engine
