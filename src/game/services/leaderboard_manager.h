#pragma once
// The online leaderboard's client: publishes the stored name and level, downloads the
// board as a sorted list, tells whether the board answers and whether a name is on it.
// Every request is a frame routine on this service, so it ends even when the screen that
// asked has closed. A request that has not answered after kWaitSeconds of frames is
// aborted and reported as failed.
//
// A failed download and an empty board are told apart: a failed one answers "not
// connected", an empty list and "name taken"; an empty board answers "connected", an
// empty list and "name free".
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "game/data/leaderboard_params.h"

namespace Brisvane {

class LeaderboardManager : public engine::Component {
 public:
  static constexpr float kWaitSeconds = 3.f;

  // --- settings (Services.json "leaderboardManager" for the amount; the address and the
  // codes from the platform's leaderboard settings unless set here)
  int maxUserAmount = 100;  // below 1: no limit
  std::string leaderboardBaseUrl;
  std::string leaderboardPrivateCode;
  std::string leaderboardPublicCode;

  // The request roots: base address + write code, base address + read code.
  std::string SetLeaderboardDataUrl() const;
  std::string GetLeaderboardDataUrl() const;

  bool IsSetUsername() const;
  // true when the board could be downloaded.
  void CheckConnectedToDreamloServices(std::function<void(bool isConnected)> callback);
  // Whether `username` is on the board (exact, case-sensitive); true also when the board
  // cannot be read, so a name is never taken over blind.
  void CheckUsernameExists(const std::string& username,
                           std::function<void(bool isExists)> callback);
  // Publishes the stored name and level; returns at once, reports failures to the log.
  void SetPlayerLeaderboardData();
  // The board, best first, at most maxUserAmount entries; empty when it cannot be read.
  void GetPlayerLeaderboardData(std::function<void(std::vector<LeaderboardParams>)> callback);

  engine::Routine CRConnectDreamloServices(std::function<void(bool)> callback);
  // Downloads the board: ok is false when it could not be (body empty then).
  engine::Routine CRGetPlayerLeaderboardData(
      std::function<void(bool ok, std::string body)> callback);

  // How many publications were asked for since the app started.
  int PublishRequestCount() const { return publishRequestCount_; }

 private:
  // Fills the address and codes left empty from the platform's settings; false (logged
  // once) when they are not usable.
  bool ResolveEndpoint();

  int publishRequestCount_ = 0;
  bool endpointProblemLogged_ = false;
};

}  // namespace Brisvane
