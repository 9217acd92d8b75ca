#pragma once
// Where the online leaderboard lives: the base address (ending in "/lb/") and the board's
// write and read codes. Read from the "Leaderboard" asset and the command line. The write
// code is a secret of the board: it never goes to a log.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

struct LeaderboardEndpoint {
  std::string baseUrl;      // "http://127.0.0.1:8765/lb/"; https is allowed
  std::string privateCode;  // the write code
  std::string publicCode;   // the read code
};

// Reads {"baseUrl": ..., "privateCode": ..., "publicCode": ...}; unknown keys and values
// that are not texts are errors (std::runtime_error naming the key). Missing keys stay
// empty.
LeaderboardEndpoint ReadLeaderboardEndpoint(const nlohmann::json& json);

// Empty when usable, else what is wrong: the base must be an http:// or https:// address
// ending in "/", the codes 1 to 64 letters and digits.
std::string CheckLeaderboardEndpoint(const LeaderboardEndpoint& endpoint);

}  // namespace platform
