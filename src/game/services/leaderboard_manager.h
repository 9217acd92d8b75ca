#pragma once
// Publishes and downloads the online leaderboard; its behaviour arrives with the leaderboard
// feature.
#include "engine/component.h"

namespace Brisvane {

class LeaderboardManager : public engine::Component {
 public:
  // Publishes the stored name and level. For now it only counts the requests; the web
  // client arrives with the leaderboard feature.
  void SetPlayerLeaderboardData();
  // How many publications were asked for since the app started.
  int PublishRequestCount() const { return publishRequestCount_; }

 private:
  int publishRequestCount_ = 0;
};

}  // namespace Brisvane
