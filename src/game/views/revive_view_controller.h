#pragma once
// The revive offer shown when an enemy reached the finish line: a draining bar and a
// number count the session's revive wait down while the revive button pulses; a press asks
// for a rewarded video, the close button or the end of the count ends the game.
//
// One press only: the button disables itself, and the count holds from the press until the
// video's result or a show failure, so a press in the last moment cannot lose the revive
// to the bar. The bar ends the session only while it still waits for the offer's answer.
#include "engine/object.h"
#include "engine/routine.h"
#include "game/views/base_view_controller.h"

namespace engine {
class UIButton;
class UIGroup;
class UIImage;
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane {

class ReviveViewController : public BaseViewController {
 public:
  // --- Set in the template ---
  engine::Ref<engine::UIGroup> canvasGroup;
  engine::Ref<engine::UIRect> reviveButtonTrans;
  engine::Ref<engine::UIImage> reviveSlider;  // filled from the left
  engine::Ref<engine::UIText> countDownText;
  engine::Ref<engine::UIButton> reviveButton;
  engine::Ref<engine::UIButton> closeButton;

  // Fades in and starts the pulse, the bar and the number (both after 0.75 s).
  void OnShow() override;
  // Transparent, full bar, button at rest, deactivated.
  void OnClose() override;

  void OnClickReviveButton();
  void OnClickCloseButton();

  // Runs the bar down over the session's revive wait, then ends the game.
  engine::Routine CRFillOutReviveSlider(float delay);
  // Shows the whole seconds left, one step a second.
  engine::Routine CRCountDownText(float delay);
  // Grows the button from 0.8 to 1 and back, a quarter second each way.
  engine::Routine CRScaleReviveButton();

  // True while the count holds for a requested video.
  bool IsCountdownHeld() const;

 private:
  bool isReviveRequested_ = false;
};

}  // namespace Brisvane
