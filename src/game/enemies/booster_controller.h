#pragma once
// A booster item dropped by a destroyed target. It lies where the target died, showing
// its amount; tapping it raises every letter on the board.
#include "engine/component.h"
#include "engine/object.h"
#include "game/data/enums.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace Brisvane {

class BoosterController : public engine::Component {
 public:
  Brisvane::BoosterType boosterType = Brisvane::BoosterType::BULLET_AMOUNT_BOOSTER;
  engine::Ref<engine::TextLabel> boostAmountText;

  Brisvane::BoosterType BoosterType() const { return boosterType; }
  int BoostUpAmount() const { return boostUpAmount_; }

  // Raises the item 0.05, stores the amount and shows it ("+3", "+0", "-2").
  void OnSetup(int boostAmount);

 private:
  int boostUpAmount_ = 0;
};

}  // namespace Brisvane
