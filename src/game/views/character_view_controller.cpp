/*
 * Shows the centred character's figures and offers either to unlock or to select it.
 * UpdateCharacterInfor is the one place that sets the character, its labels and which button is
 * visible; Update then only refreshes the coin label and whether the unlock button can be pressed.
 * A successful unlock goes back through UpdateCharacterInfor to swap the buttons. Selecting stores
 * the index and returns to the home scene, while closing returns without storing it.
 */
#include "game/views/character_view_controller.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/letter_params.h"
#include "game/data/utilities.h"
#include "game/services/character_container.h"
#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"
#include "game/views/character_infor_controller.h"
#include "game/views/view_helpers.h"

namespace Brisvane {

namespace {

void ShowButton(const engine::Ref<engine::UIButton>& button, bool shown) {
  if (engine::UIButton* b = button.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

void CharacterViewController::OnShow() {
  FadeInGroup(canvasGroup, 0.75f, 0.f);
  // The current position serves as the start, and its x also as the end's x, so the panel moves
  // only vertically. The left panel does the same with y.
  const engine::Vec2 top = AnchoredPosition(topPanelTrans);
  MoveRect(topPanelTrans, top, engine::Vec2(top.x, 0.f), kPanelSlideTime);
  const engine::Vec2 bottom = AnchoredPosition(bottomPanelTrans);
  MoveRect(bottomPanelTrans, bottom, engine::Vec2(bottom.x, 0.f), kPanelSlideTime);
  const engine::Vec2 left = AnchoredPosition(leftPanelTrans);
  MoveRect(leftPanelTrans, left, engine::Vec2(5.f, left.y), kPanelSlideTime);
  // Nothing shown until the character scene hands over its centred character.
  UpdateCharacterInfor(nullptr);
}

// Puts the panels at the offsets from which the next OnShow slides them in, and clears the alpha
// so that the frame before the fade starts shows nothing. Deactivating also stops slides still
// running, which would otherwise overwrite these positions.
void CharacterViewController::OnClose() {
  if (engine::UIGroup* group = canvasGroup.Get()) group->alpha = 0.f;
  if (engine::UIRect* top = topPanelTrans.Get()) top->anchoredPosition.y = 150.f;
  if (engine::UIRect* bottom = bottomPanelTrans.Get()) bottom->anchoredPosition.y = -300.f;
  if (engine::UIRect* left = leftPanelTrans.Get()) left->anchoredPosition.x = -150.f;
  gameObject().SetActive(false);
}

void CharacterViewController::Update() {
  // The label shows the running total while the button goes by the settled one, so during a charge
  // the button can be disabled although the label still seems to cover the price.
  if (const CoinManager* wallet = Wallet())
    SetText(totalCoinsText, std::to_string(wallet->TotalCoins()));
  RefreshUnlockButton();
}

void CharacterViewController::RefreshUnlockButton() {
  const CharacterInforController* c = currentCharacterInforController.Get();
  // In both cases UpdateCharacterInfor has hidden the unlock button, so there is nothing to
  // refresh.
  if (c == nullptr || c->IsUnlocked()) return;
  const CoinManager* wallet = Wallet();
  SetInteractable(unlockButton,
                  wallet != nullptr && wallet->TotalCoinsWhenSettled() >= c->CharacterPrice());
}

void CharacterViewController::UpdateCharacterInfor(CharacterInforController* c) {
  currentCharacterInforController = c;
  if (c == nullptr) {
    ShowButton(unlockButton, false);
    ShowButton(selectButton, false);
    for (const auto* label : {&damageText, &distanceText, &speedText, &amountText})
      SetText(*label, "-");
    return;
  }
  const LetterParams p = Utilities::GetLetterParams(c->LetterType());
  // The figures for letter Z stand after the slash as the mark to compare with.
  const LetterParams m = Utilities::GetLetterParams(LetterType::Z);
  SetText(damageText, ShortestNumber(p.DamageAmount()) + "/" + ShortestNumber(m.DamageAmount()));
  SetText(distanceText, ShortestNumber(p.BulletDistanceAmount()) + "/" +
                            ShortestNumber(m.BulletDistanceAmount()));
  SetText(speedText,
          ShortestNumber(p.BulletMovementSpeed()) + "/" + ShortestNumber(m.BulletMovementSpeed()));
  SetText(amountText, std::to_string(p.BulletAmountPerMinute()) + "/S");
  if (c->IsUnlocked()) {
    ShowButton(unlockButton, false);
    ShowButton(selectButton, true);
  } else {
    ShowButton(selectButton, false);
    ShowButton(unlockButton, true);
    SetText(charPriceText, std::to_string(c->CharacterPrice()));
    // Sets the button at once instead of leaving the previous character's state until the next
    // Update.
    RefreshUnlockButton();
  }
}

void CharacterViewController::OnClickUnlockButton() {
  CharacterInforController* c = currentCharacterInforController.Get();
  // A refused unlock changes nothing, so the labels and buttons stay as they are.
  if (c == nullptr || !c->Unlock()) return;
  UpdateCharacterInfor(c);
}

void CharacterViewController::OnClickSelectButton() {
  PlayButtonSound();
  const CharacterInforController* c = currentCharacterInforController.Get();
  // Stops a locked character from being stored as the selection.
  if (c == nullptr || !c->IsUnlocked()) return;
  if (ServicesManager* services = ServicesManager::Instance()) {
    if (CharacterContainer* container = services->CharacterContainer())
      container->SetSelectedCharacterIndex(c->SequenceNumber);
  }
  LoadScene("Home", 0.25f);
}

void CharacterViewController::OnClickCloseButton() {
  PlayButtonSound();
  LoadScene("Home", 0.25f);
}

}  // namespace Brisvane
