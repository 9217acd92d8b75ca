/*
 * Turns the pointer state into presses, clicks and keyboard focus for controls, as a hook in
 * preUpdate. Process finds the topmost graphic that takes presses, picks the nearest control at or
 * above it, and then follows one press from down to up. The hit, pressed and focused objects are
 * remembered from frame to frame and fetched through Get, whose result is checked for null.
 */
#include "engine/ui/ui_event_system.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/engine_impl.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_selectable.h"

namespace engine {

UIEventSystem::UIEventSystem() {
  Impl().preUpdate.push_back([] { UIEventSystem::Current().Process(); });
}

UIEventSystem& UIEventSystem::Current() { return Impl().Module<UIEventSystem>(); }

UISelectable* UIEventSystem::ControlOf(UIGraphic* graphic) {
  if (!graphic) return nullptr;
  for (const GameObject* g = &graphic->gameObject(); g; g = g->parent()) {
    // The object is tested for a control before the canvas check, so a control on the canvas
    // object itself still counts.
    if (auto* s = g->GetComponent<UISelectable>()) return s;
    if (g->GetComponent<UICanvas>()) break;
  }
  return nullptr;
}

UIGraphic* UIEventSystem::Raycast(Vec2 screen) {
  const auto& canvases = UICanvas::All();
  // Both lists are in draw order, so walking them backwards meets the topmost element first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const UICanvas* canvas = *it;
    if (canvas->renderMode != UICanvas::RenderMode::ScreenSpace) continue;
    const Vec2 p = canvas->ScreenToCanvas(screen);
    canvas->CollectDrawList(scratch_, true);
    for (auto item = scratch_.rbegin(); item != scratch_.rend(); ++item) {
      if (!item->raycastable) continue;
      const UIMatrix& m = item->placement.toCanvas;
      if (std::abs(glm::determinant(m)) < 1e-12f) continue;  // flattened to nothing
      // Bringing the point into the element's own space lets a plain rectangle test serve rotated
      // and scaled elements.
      const Vec2 local = Vec2(glm::inverse(m) * glm::vec3(p, 1.f));
      if (item->placement.local.Contains(local)) {
        hitCanvasPoint_ = p;
        return item->graphic;
      }
    }
  }
  return nullptr;
}

void UIEventSystem::SetFocus(UIInputField* field) {
  UIInputField* old = focused_.Get();
  if (old == field) return;
  focused_ = field;
  if (old) old->SetFocusedFlag(false);
  // Clearing the old field may have moved the focus again, so the new field is flagged only if it
  // still holds it.
  if (field && focused_.Get() == field) field->SetFocusedFlag(true);
}

void UIEventSystem::Process() {
  const auto& pointer = Impl().pointer;
  // A press stays marked as consumed through the frame of its release and is cleared at the start
  // of the next one.
  if (releasedLastFrame_) {
    pressConsumed_ = false;
    releasedLastFrame_ = false;
  }

  // The UI is looked up under the pointer when it moved, presses, is held or lets go; a
  // pointer resting between presses keeps the last answer.
  if (!raycastDone_ || pointer.down || pointer.held || pointer.up ||
      pointer.position != raycastPosition_) {
    hit_ = Raycast(pointer.position);
    control_ = ControlOf(hit_.Get());
    raycastPosition_ = pointer.position;
    raycastDone_ = true;
  }

  // Controls whose pressed state may change this frame get their look refreshed at the
  // end, so the look is right before the next draw walk.
  Ref<UISelectable> touched[2] = {pressed_, nullptr};

  if (pointer.down) {
    pressConsumed_ = hit_.Get() != nullptr;
    if (UISelectable* old = pressed_.Get()) old->SetPressed(false);
    pressed_ = nullptr;
    UISelectable* control = control_.Get();
    if (control && control->IsInteractable()) {
      selected_ = control;
      pressed_ = control;
      touched[1] = control;
      control->SetPressed(true);
      UIInputField* field = dynamic_cast<UIInputField*>(control);
      if (!field) SetFocus(nullptr);
      control->OnPointerDown(hitCanvasPoint_);
    } else {
      selected_ = nullptr;
      SetFocus(nullptr);
    }
  }

  if (UISelectable* pressed = pressed_.Get()) {
    const bool over = control_.Get() == pressed;
    // Sliding off shows the control as released, but pressed_ is kept, so sliding back presses it
    // again.
    pressed->SetPressed(over && (pointer.held || pointer.down));
    if (pointer.up) {
      pressed->SetPressed(false);
      pressed_ = nullptr;
      if (over && pressed->IsInteractable()) pressed->OnPointerClick();
    }
  }
  if (pointer.up) releasedLastFrame_ = true;
  for (const auto& t : touched)
    if (UISelectable* c = t.Get())
      c->RefreshLook(UIGroup::EffectiveState(c->gameObject()).interactable);

  // Runs last, so a focus change made by this frame's press decides which field reads the keys.
  if (UIInputField* field = focused_.Get()) {
    if (!field->IsInteractable())
      SetFocus(nullptr);
    else
      field->ProcessKeyboard();
  }
}

}  // namespace engine
