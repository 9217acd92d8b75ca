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
  std::string privateCode;  // empty: the stored one, or a new one
  std::string publicCode;
  int threads = 0;  // 0: one per core, at least 8
};

struct OptionsResult {
  Options options;
  std::string error;  // empty when good
};

OptionsResult ParseOptions(const std::vector<std::string>& args);
std::string OptionsHelp();

}  // namespace lbserver
