#include "game/services/leaderboard_manager.h"

namespace Brisvane {

void LeaderboardManager::SetPlayerLeaderboardData() { ++publishRequestCount_; }

}  // namespace Brisvane
