#pragma once
// Base of every screen: its own view type, the two hooks called when it is shown and
// closed, and the panel animations the screens share. Every animation is a frame routine
// on the screen: it stops when the screen is deactivated, and none is ever cancelled
// otherwise, so two animations of one rectangle run side by side. All of them ease out
// with the quartic curve; each adds the frame time per step, so the last step lands on the
// end value exactly.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"

namespace engine {
class UIGroup;
class UIRect;
}  // namespace engine

namespace Brisvane {

class BaseViewController : public engine::Component {
 public:
  Brisvane::ViewType viewType = Brisvane::ViewType::HOME_VIEW;  // set in its template

  Brisvane::ViewType ViewType() const { return viewType; }

  // Both do nothing here; every screen overrides them. A screen's OnClose puts its panels
  // back at once and deactivates it.
  virtual void OnShow() {}
  virtual void OnClose() {}

  // Starters of the routines below, on this screen.
  void MoveRect(engine::Ref<engine::UIRect> rect, engine::Vec2 startPos, engine::Vec2 endPos,
                float movingTime);
  void ScaleRect(engine::Ref<engine::UIRect> rect, engine::Vec2 startScale, engine::Vec2 endScale,
                 float scalingTime);
  void FadeInGroup(engine::Ref<engine::UIGroup> group, float fadingTime, float delay);
  void FadeOutGroup(engine::Ref<engine::UIGroup> group, float fadingTime);
  void LoadScene(std::string sceneName, float delay);

  // Slides the anchored position from startPos to endPos. A rectangle whose position,
  // rounded to whole numbers (halves to even), already equals endPos stays where it is.
  engine::Routine CRMoveRect(engine::Ref<engine::UIRect> rect, engine::Vec2 startPos,
                             engine::Vec2 endPos, float movingTime);
  // Jumps to startScale (z 0), then scales to endScale.
  engine::Routine CRScaleRect(engine::Ref<engine::UIRect> rect, engine::Vec2 startScale,
                              engine::Vec2 endScale, float scalingTime);
  // Waits `delay` (one frame for 0, so the group keeps its alpha until then), then fades
  // the group from 0 to 1.
  engine::Routine CRFadeInGroup(engine::Ref<engine::UIGroup> group, float fadingTime, float delay);
  // Fades the group from 1 to 0.
  engine::Routine CRFadeOutGroup(engine::Ref<engine::UIGroup> group, float fadingTime);
  // Waits `delay`, stores the target with the loading scene and loads "Loading". The
  // screen stays as it is: the loading scene's start switches to the loading screen.
  engine::Routine CRLoadScene(std::string sceneName, float delay);

 protected:
  // The panels' slide in and out, and the wait before a button's scene loads.
  static constexpr float kPanelSlideTime = 0.5f;
  static constexpr float kSceneLoadDelay = 0.25f;
  // Where a panel stands; the origin for a panel that is gone.
  static engine::Vec2 AnchoredPosition(const engine::Ref<engine::UIRect>& rect);
};

}  // namespace Brisvane
