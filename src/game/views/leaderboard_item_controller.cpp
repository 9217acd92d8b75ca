/*
 * Writes one leaderboard entry into a row's two labels and colours both by rank. Each setup
 * overwrites scale, texts and colours, so a row used before for another rank keeps nothing of it.
 */
#include "game/views/leaderboard_item_controller.h"

#include <string>

#include "engine/transform.h"
#include "engine/ui/ui_text.h"
#include "game/views/view_helpers.h"

namespace Brisvane {

engine::Color LeaderboardItemController::RankColor(int indexRank, const engine::Color& other) {
  switch (indexRank) {
    case 1:
      return {1.f, 0.f, 0.f, 1.f};
    case 2:
      return {1.f, 0.92156863f, 0.015686275f, 1.f};
    case 3:
      return {0.f, 0.f, 1.f, 1.f};
    case 4:
      return {0.f, 1.f, 0.f, 1.f};
    case 5:
      return {1.f, 0.f, 1.f, 1.f};
    // Ranks count from 1, so 0 and negative values end here too.
    default:
      return other;
  }
}

void LeaderboardItemController::OnSetup(int indexRank, const LeaderboardParams& data) {
  transform().SetLocalScale(engine::Vec3(1.f));
  SetText(usernameText, "#" + std::to_string(indexRank) + ". " + data.Username());
  SetText(levelText, "Level: " + std::to_string(data.Level()));
  const engine::Color color = RankColor(indexRank, defaultColor);
  if (engine::UIText* label = usernameText.Get()) label->color = color;
  if (engine::UIText* label = levelText.Get()) label->color = color;
}

}  // namespace Brisvane
