// Two game instances, each with its own data folder, play level 1 headless against one
// running orvella-leaderboard (on SQLite, then on Redis): both players' levels are on the
// one board afterwards, published by the games themselves over loopback.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <future>
#include <nlohmann/json.hpp>
#include <string>

#include "lb_processes.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kGamePrivate = "GameTestWriteCode0123456789abcdefABCDEF0123";
constexpr const char* kGamePublic = "00112233445566778899aabb";

class LeaderboardGameTest : public ::testing::TestWithParam<bool> {
 protected:
  // Plays level 1 with the bot as the player `name`, stored in `folder`; returns the exit
  // status.
  int PlayAs(const std::string& name, const std::string& folder, const std::string& baseUrl) {
    nlohmann::json lines = nlohmann::json::array(
        {{{"t", 0}, {"setting", "ORVELLA_TUTORIAL"}, {"int", 1}},
         {{"t", 0}, {"setting", "ORVELLA_SAVED_LEVEL"}, {"int", 1}},
         {{"t", 0}, {"setting", "ORVELLA_SAVED_USERNAME"}, {"string", name}}});
    std::string script;
    for (const auto& line : lines) script += line.dump() + "\n";
    const std::string scriptFile = dir.Write(folder + "/script.jsonl", script);
    const std::string command =
        std::string(ORVELLA_BINARY) +
        " --headless --scene Ingame --seed 3 --autoplay --quit-after 200" + " --data-dir '" +
        dir.File(folder + "/data") + "' --script '" + scriptFile + "' --leaderboard-url '" +
        baseUrl + "' --leaderboard-private-code " + kGamePrivate + " --leaderboard-public-code " +
        kGamePublic + " > /dev/null 2> '" + dir.File(folder + "/stderr.txt") + "'";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  platform_test::TempDir dir;
};

TEST_P(LeaderboardGameTest, TwoInstancesWithTheirOwnDataShareOneBoard) {
  const bool onRedis = GetParam();
  std::unique_ptr<lbtesting::RedisProcess> redis;
  std::string store = "sqlite:" + dir.File("board.sqlite");
  std::string error;
  if (onRedis) {
    if (!lbtesting::RedisProcess::Available()) GTEST_SKIP() << "redis-server is not installed";
    redis = lbtesting::RedisProcess::Start(dir.path().string(), error);
    ASSERT_TRUE(redis) << error;
    store = redis->Url();
  }
  auto server = lbtesting::ServerProcess::Start(
      {"--store", store, "--private-code", kGamePrivate, "--public-code", kGamePublic}, error);
  ASSERT_TRUE(server) << error;

  auto ann =
      std::async(std::launch::async, [&] { return PlayAs("Ann", "ann", server->BaseUrl()); });
  auto bo =
      std::async(std::launch::async, [&] { return PlayAs("Bo Lee", "bo", server->BaseUrl()); });
  ASSERT_EQ(ann.get(), 0) << platform_test::TempDir::Read(dir.File("ann/stderr.txt"));
  ASSERT_EQ(bo.get(), 0) << platform_test::TempDir::Read(dir.File("bo/stderr.txt"));

  httplib::Client client("127.0.0.1", server->Port());
  auto board = client.Get((std::string("/lb/") + kGamePublic + "/pipe").c_str());
  ASSERT_TRUE(board);
  // Each won level 1 (the bot wins it with this seed), so each stored and published 2.
  EXPECT_NE(board->body.find("Ann|2\n"), std::string::npos) << board->body;
  EXPECT_NE(board->body.find("Bo Lee|2\n"), std::string::npos) << board->body;
}

INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardGameTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "Redis" : "Sqlite";
                         });

}  // namespace
