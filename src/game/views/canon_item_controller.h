#pragma once
// One row of the cannon shop: the cannon's icon, its damage, bullets and speed (the last
// two against the best cannon of the list), its price and the purchase button.
#include "engine/component.h"
#include "engine/object.h"
#include "game/data/canon_params.h"
#include "game/data/enums.h"

namespace engine {
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

namespace Brisvane {

class IngameViewController;

class CanonItemController : public engine::Component {
 public:
  // Set in the template.
  engine::Ref<engine::UIImage> canonIcon;
  engine::Ref<engine::UIText> damageText;
  engine::Ref<engine::UIText> bulletText;
  engine::Ref<engine::UIText> speedText;
  engine::Ref<engine::UIText> priceText;
  engine::Ref<engine::UIButton> purchaseButton;

  CanonParams currentParams;
  CanonType canonType = CanonType::CANON_0;
  CanonType maxType = CanonType::CANON_0;  // the figures after the slash

  // Fills the row for currentType, the figures after the slashes from maxType. A cannon
  // whose data cannot be read shows no figures and cannot be bought.
  void OnInit(CanonType currentType, CanonType maxTypeOfList);
  // The purchase button, against the coins once every pending change has landed and a
  // free tile for the cannon.
  void OnShow();
  // Buys the cannon: refused when the price or the free tile is no longer there; charged
  // only when the cannon was placed.
  void OnClickPurchaseButton();

  // Whether the row can be bought now (what the purchase button shows).
  bool CanPurchase() const;

 private:
  bool hasParams_ = false;
};

}  // namespace Brisvane
