#pragma once
// The character screen: the coins, the centred character's figures against those of the
// strongest letter, and either its unlock button with the price or the select button;
// close goes home without changing the selection.
//
// The unlock button is refreshed every frame against the coins net of every change still
// rolling, so a buy made a moment ago already counts; with no character shown (an empty
// character list) both unlock and select are hidden.
#include "engine/object.h"
#include "game/views/base_view_controller.h"

namespace engine {
class UIButton;
class UIGroup;
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane {

class CharacterInforController;

class CharacterViewController : public BaseViewController {
 public:
  // --- Set in the template ---
  engine::Ref<engine::UIGroup> canvasGroup;
  engine::Ref<engine::UIRect> topPanelTrans, bottomPanelTrans, leftPanelTrans;
  engine::Ref<engine::UIButton> selectButton, unlockButton;
  engine::Ref<engine::UIText> totalCoinsText, charPriceText, damageText, distanceText, speedText,
      amountText;

  engine::Ref<CharacterInforController> currentCharacterInforController;

  void OnShow() override;
  void OnClose() override;
  // The coins and the unlock button's state, every frame.
  void Update() override;

  // Shows the character's figures and its unlock or select button; null shows none.
  void UpdateCharacterInfor(CharacterInforController* characterInfor);

  void OnClickUnlockButton();
  void OnClickSelectButton();
  void OnClickCloseButton();

 private:
  void RefreshUnlockButton();
};

}  // namespace Brisvane
