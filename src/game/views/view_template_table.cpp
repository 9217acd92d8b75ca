/*
 * Holds the fixed list that pairs screen types with their template names and builder functions.
 */
#include "game/views/view_templates.h"

#include <array>

namespace Brisvane {

std::span<const ViewTemplateEntry> ViewTemplateTable() {
  // Static storage keeps the array alive after the return, which the returned span needs because
  // it only points at the entries.
  static constexpr std::array kTable{
      ViewTemplateEntry{ViewType::HOME_VIEW, "HomeView", &BuildHomeViewTemplate},
      ViewTemplateEntry{ViewType::DAILY_REWARD_VIEW, "DailyRewardView",
                        &BuildDailyRewardViewTemplate},
      ViewTemplateEntry{ViewType::LEADERBOARD_VIEW, "LeaderboardView",
                        &BuildLeaderboardViewTemplate},
      ViewTemplateEntry{ViewType::LOADING_VIEW, "LoadingView", &BuildLoadingViewTemplate},
      ViewTemplateEntry{ViewType::INGAME_VIEW, "IngameView", &BuildIngameViewTemplate},
      ViewTemplateEntry{ViewType::REVIVE_VIEW, "ReviveView", &BuildReviveViewTemplate},
      ViewTemplateEntry{ViewType::ENDGAME_VIEW, "EndGameView", &BuildEndGameViewTemplate},
      ViewTemplateEntry{ViewType::CHARACTER_VIEW, "CharacterView", &BuildCharacterViewTemplate},
  };
  // This compares counts, so a type added to the enum without an entry here stops the build.
  static_assert(kTable.size() == EnumCount<ViewType>(), "one entry for every screen type");
  return kTable;
}

}  // namespace Brisvane
