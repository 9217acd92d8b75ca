/*
 * Fills in one row of the daily-reward list and decides whether its claimed mark shows; the label
 * text written by OnSetup is also where HandleClaimedPanel reads the day number back, so the setup
 * comes first.
 */
#include "game/views/daily_reward_item_controller.h"

#include <cctype>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/data/settings_keys.h"
#include "game/views/view_helpers.h"
#include "platform/platform.h"

namespace Brisvane {

void DailyRewardItemController::OnSetup(DayType dayType, int rewardedCoins) {
  std::string name = ToString(dayType);
  const std::size_t underscore = name.find('_');
  // DAY_3 gives "3"; a name without an underscore is kept whole.
  std::string day = underscore == std::string::npos ? name : name.substr(underscore + 1);
  for (char& c : day) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  SetText(rewardDayTxt, "DAY " + day);
  SetText(rewardedCoinTxt, std::to_string(rewardedCoins));
}

void DailyRewardItemController::HandleClaimedPanel() {
  const engine::UIText* label = rewardDayTxt.Get();
  engine::GameObject* mark = claimedPanel.Get();
  if (label == nullptr || mark == nullptr || label->text.empty()) return;
  const char last = label->text.back();
  if (last < '0' || last > '9') return;
  const int day = last - '0';
  const int next =
      platform::Settings().GetInt(SettingsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0);
  // With a stored index of 2, days 1 and 2 are marked (0 and 1 are below 2) and day 3 is not.
  mark->SetActive(day - 1 < next);
}

}  // namespace Brisvane
