#pragma once
// One day of the daily-reward list: its label, its coins and the mark shown once it is
// claimed.
#include "engine/component.h"
#include "engine/object.h"
#include "game/data/enums.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

namespace Brisvane {

class DailyRewardItemController : public engine::Component {
 public:
  engine::Ref<engine::UIText> rewardDayTxt;
  engine::Ref<engine::UIText> rewardedCoinTxt;
  engine::Ref<engine::GameObject> claimedPanel;

  // "DAY 3" for DAY_3, and the coins.
  void OnSetup(DayType dayType, int rewardedCoins);
  // Shows the mark when the day (the label's last digit) lies before the stored index of
  // the day claimable next.
  void HandleClaimedPanel();
};

}  // namespace Brisvane
