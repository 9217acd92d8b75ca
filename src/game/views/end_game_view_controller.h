#pragma once
// The end-of-level screen, won or lost: panels slide in over a turning sunburst, a
// completed or failed title, the coins collected in the level with a claim button and a
// button that doubles them by a rewarded video, and the ways on: next level or replay,
// characters, home, share.
//
// The coins reach the stored total once: the claim button hides its block, and a second
// showing for the same session offers no second claim. From a double press until the
// doubling has landed (or the video ended without it) the claim button is disabled, so a
// quick claim cannot bank the coins undoubled and lose the doubling.
#include "engine/object.h"
#include "engine/routine.h"
#include "game/views/base_view_controller.h"

namespace engine {
class UIButton;
class UIGroup;
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane {

class IngameManager;

class EndGameViewController : public BaseViewController {
 public:
  // --- Set in the template ---
  engine::Ref<engine::UIGroup> mainGroup;
  engine::Ref<engine::UIGroup> collectedCoinsGroup;
  engine::Ref<engine::UIRect> topPanelTrans;
  engine::Ref<engine::UIRect> bottomPanelTrans;
  engine::Ref<engine::UIRect> levelCompletedTextTrans;
  engine::Ref<engine::UIRect> levelFailedTextTrans;
  engine::Ref<engine::UIRect> nextLevelButtonTrans;
  engine::Ref<engine::UIRect> replayLevelButtonTrans;
  engine::Ref<engine::UIRect> doubleCoinButtonTrans;
  engine::Ref<engine::UIRect> sunbrustImageTrans;
  engine::Ref<engine::UIText> currentLevelText;
  engine::Ref<engine::UIText> totalCoinsText;
  engine::Ref<engine::UIText> collectedCoinsText;
  engine::Ref<engine::UIButton> claimButton;

  void OnShow() override;
  // Transparent, panels back off-screen, deactivated.
  void OnClose() override;
  // The coin texts every frame, and the claim button once a doubling has landed.
  void Update() override;

  void OnClickPlayButton();
  void OnClickClaimButton();
  void OnClickDoubleCoinButton();
  void OnClickShareButton();
  void OnClickCharacterButton();
  void OnClickHomeButton();

  engine::Routine CRRotateSunbrustImage();

 private:
  void Leave(const char* sceneName);

  engine::Ref<IngameManager> claimedSession_;  // the session whose coins were banked
  bool isDoubling_ = false;
  bool isLeaving_ = false;
};

}  // namespace Brisvane
