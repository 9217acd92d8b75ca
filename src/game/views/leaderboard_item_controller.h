#pragma once
// One row of the online leaderboard: "#rank. name" and "Level: n", the top five ranks in
// their own colours, every other rank in the row's template colour.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/data/leaderboard_params.h"

namespace engine {
class UIText;
}  // namespace engine

namespace Brisvane {

class LeaderboardItemController : public engine::Component {
 public:
  // --- Set in the template ---
  engine::Ref<engine::UIText> usernameText;
  engine::Ref<engine::UIText> levelText;
  // The labels' colour below the fifth rank. A row is reused for any rank, so the
  // template's colour is kept here rather than read back from a label a top rank painted.
  engine::Color defaultColor = engine::Color::White();

  void OnSetup(int indexRank, const LeaderboardParams& data);

  // The colour of a rank: red, yellow, blue, green, magenta for 1 to 5, else `other`.
  static engine::Color RankColor(int indexRank, const engine::Color& other);
};

}  // namespace Brisvane
