#pragma once
// Publishes and downloads the online leaderboard; its behaviour arrives with the leaderboard
// feature.
#include "engine/component.h"

namespace Brisvane {

class LeaderboardManager : public engine::Component {};

}  // namespace Brisvane
