#pragma once
// One row of the online leaderboard: a player's name and reached level.
#include <string>
#include <utility>

namespace Brisvane {

class LeaderboardParams {
 public:
  const std::string& Username() const { return username; }
  int Level() const { return level; }

  void SetUsername(std::string username_) { username = std::move(username_); }
  void SetLevel(int level_) { level = level_; }

 private:
  std::string username;
  int level = 0;
};

}  // namespace Brisvane
