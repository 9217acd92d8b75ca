#pragma once
// The server's command line.
#include <string>
#include <vector>

namespace lbserver {

struct Options {
  bool help = false;
  bool version = false;
  int port = 8765;  // 0: any free port (the one taken is printed)
  std::string bind = "127.0.0.1";
  std::string store = "sqlite:orvella-leaderboard.sqlite";
  std::string replica;      // empty: downloads read the store itself
  std::string privateCode;  // empty: the stored one, or a new one
  std::string publicCode;
  int downloadCacheMs = 0;  // 0: every download reads the store
  int threads = 0;          // 0: four per core, at least 32
};

struct OptionsResult {
  Options options;
  std::string error;  // empty when good
};

OptionsResult ParseOptions(const std::vector<std::string>& args);
std::string OptionsHelp();

}  // namespace lbserver
