#pragma once
// Pointer handling of the UI, one per engine. It runs at the start of every frame,
// after input is fed and before any Start or Update (the engine's pre-update hook), so
// game code sees this frame's UI result:
//   - finds the topmost raycast target under the pointer over every screen-space canvas
//     (later canvases and later siblings on top; only active elements whose group alpha
//     is above 0 and whose groups block raycasts);
//   - on a press: the control (UISelectable) on that target or its nearest ancestor is
//     pressed and selected if interactable, an input field takes the focus; a focused
//     field loses it to a press elsewhere;
//   - on the release: clicks the pressed control if the pointer is still over it and it
//     is still interactable;
//   - feeds the keyboard to the focused input field.
// The look-up under the pointer runs in frames where it moves, presses, is held or is
// released; a pointer resting between presses keeps the answer of its last look-up.
// The play field's touch code asks PointerDownConsumedByUI() so that presses on the UI,
// on locked controls too, never reach the game.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/ui_draw_item.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_selectable.h"

namespace engine {

class UIEventSystem {
 public:
  // The event system of the current engine, made on first use.
  static UIEventSystem& Current();

  // The pointer is over a raycast target now.
  bool IsPointerOverUI() const { return hit_.Get() != nullptr; }
  // The press in progress (from the frame it went down to the frame it came up) began on
  // a raycast target.
  bool PointerDownConsumedByUI() const { return pressConsumed_; }
  // The topmost raycast target under the pointer, and the control it belongs to
  // (interactable or not).
  UIGraphic* RaycastTargetUnderPointer() const { return hit_.Get(); }
  UISelectable* ControlUnderPointer() const { return control_.Get(); }
  // The interactable control the last press landed on (empty after a press elsewhere).
  UISelectable* SelectedControl() const { return selected_.Get(); }
  // The control held down by the current press.
  UISelectable* PressedControl() const { return pressed_.Get(); }
  UIInputField* FocusedInputField() const { return focused_.Get(); }
  void SetFocus(UIInputField* field);

  // The topmost raycast target at a screen point (pixels, origin top-left).
  UIGraphic* Raycast(Vec2 screen);
  // The control that owns a graphic: on its object or the nearest ancestor, up to the
  // canvas.
  static UISelectable* ControlOf(UIGraphic* graphic);

  // One frame of pointer and keyboard handling; the engine calls it.
  void Process();

  UIEventSystem();
  UIEventSystem(const UIEventSystem&) = delete;
  UIEventSystem& operator=(const UIEventSystem&) = delete;

 private:
  Ref<UIGraphic> hit_;
  Ref<UISelectable> control_;
  Ref<UISelectable> selected_;
  Ref<UISelectable> pressed_;
  Ref<UIInputField> focused_;
  bool pressConsumed_ = false;
  bool releasedLastFrame_ = false;
  Vec2 hitCanvasPoint_{0.f};
  Vec2 raycastPosition_{0.f};  // where the pointer was at the last look-up
  bool raycastDone_ = false;
  std::vector<UIDrawItem> scratch_;
};

}  // namespace engine
