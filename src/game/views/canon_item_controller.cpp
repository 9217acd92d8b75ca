/*
 * Fills one shop row from the cannon's data and sells the cannon. OnInit reads the figures and
 * ends in OnShow, which sets the button from CanPurchase; a click asks CanPurchase again before
 * the cannon is placed and paid for. The hasParams_ flag ties these together: while it is false
 * the row shows dashes and CanPurchase refuses before it looks at the price.
 */
#include "game/views/canon_item_controller.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/data/utilities.h"
#include "game/services/coin_manager.h"
#include "game/session/ingame_manager.h"
#include "game/views/view_helpers.h"
#include "game/views/view_manager.h"
#include "platform/asset_store.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

void CanonItemController::OnInit(CanonType currentType, CanonType maxTypeOfList) {
  canonType = currentType;
  maxType = maxTypeOfList;
  hasParams_ = false;
  CanonParams maxParams;
  try {
    currentParams = Utilities::GetCanonParams(currentType);
    maxParams = Utilities::GetCanonParams(maxTypeOfList);
    // Set only after both reads, as either can throw. If the second one fails, currentParams is
    // already filled but must not be used.
    hasParams_ = true;
  } catch (const platform::AssetError& error) {
    platform::LogError(std::string("shop: cannon ") + ToString(currentType) +
                       " is not offered: " + error.what());
  }

  if (engine::UIImage* icon = canonIcon.Get()) {
    const std::string path = "Canon_Icons/" + ToString(currentType);
    const platform::IAssetStore* assets = platform::Get().assets;
    icon->sprite = assets != nullptr && assets->Exists(path + ".png") ? path : std::string();
  }
  if (hasParams_) {
    SetText(damageText, ShortestNumber(currentParams.DamageAmount()));
    SetText(bulletText, std::to_string(currentParams.BulletAmount()) + "/" +
                            std::to_string(maxParams.BulletAmount()));
    SetText(speedText, ShortestNumber(currentParams.BulletMovementSpeed()) + "/" +
                           ShortestNumber(maxParams.BulletMovementSpeed()));
    SetText(priceText, std::to_string(currentParams.PriceToPurchase()));
  } else {
    SetText(damageText, "-");
    SetText(bulletText, "-");
    SetText(speedText, "-");
    SetText(priceText, "-");
  }
  OnShow();
}

// Pending charges count as spent: with 150 coins, 80 of them still being taken, a price of 100 is
// refused because 70 will remain.
bool CanonItemController::CanPurchase() const {
  if (!hasParams_) return false;
  const CoinManager* wallet = Wallet();
  const IngameManager* session = IngameManager::Instance();
  return wallet != nullptr && session != nullptr &&
         wallet->TotalCoinsWhenSettled() >= currentParams.PriceToPurchase() &&
         session->HasFreeTile();
}

void CanonItemController::OnShow() { SetInteractable(purchaseButton, CanPurchase()); }

void CanonItemController::OnClickPurchaseButton() {
  PlayButtonSound();
  // The button keeps the state of the last OnShow, and coins or tiles may have changed since, so a
  // refused click also refreshes it.
  if (!CanPurchase()) {
    OnShow();
    return;
  }
  ViewManager* views = ViewManager::Instance();
  Brisvane::IngameViewController* view = views ? views->IngameViewController() : nullptr;
  if (view == nullptr) return;
  if (view->OnPurchasedCanon(canonType)) {
    if (CoinManager* wallet = Wallet())
      wallet->RemoveTotalCoins(currentParams.PriceToPurchase(), 0.f);
  }
}

}  // namespace Brisvane
