#pragma once
// Orders leaderboard rows by level, highest first. Names play no part: rows of equal level
// compare equal.
#include "game/data/leaderboard_params.h"

namespace Brisvane {

class LeaderboardComparer {
 public:
  // 1 when x's level is lower than y's, -1 when higher, 0 when equal.
  int Compare(const LeaderboardParams& dataX, const LeaderboardParams& dataY) const {
    if (dataX.Level() < dataY.Level()) return 1;
    if (dataX.Level() > dataY.Level()) return -1;
    return 0;
  }
  // Strict weak order for std::sort: x goes before y.
  bool operator()(const LeaderboardParams& dataX, const LeaderboardParams& dataY) const {
    return Compare(dataX, dataY) < 0;
  }
};

}  // namespace Brisvane
